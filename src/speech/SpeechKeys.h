#pragma once

#include <array>

namespace lanthorn {

/// The keys of the speech commands: the menu item each runs, its caption, its key and what it
/// does, as the key list in the macro window and the help tell it. None of them types anything.
struct SpeechKey {
    const char* item;
    const char* caption;
    const char* keys;
    const char* what;
};

inline constexpr std::array<SpeechKey, 5> kSpeechKeys { {
    { "mnuStopSpeech", "S&top Speaking", "Ctrl+Shift+S", "Stop speaking and drop what waits to be said" },
    { "mnuRepeatSpeech", "&Repeat Last Line", "Ctrl+Shift+R", "Say the last line again" },
    { "mnuReviewBack", "Review &Earlier Line", "Ctrl+Shift+Up", "Say the line before, in the current world" },
    { "mnuReviewForward", "Review &Later Line", "Ctrl+Shift+Down", "Say the line after, in the current world" },
    { "mnuSayActivity", "Say &Which Worlds Have Activity", "Ctrl+Shift+A", "Say which worlds have new activity" },
} };

} // namespace lanthorn
