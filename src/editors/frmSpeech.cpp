/*
 * The speech filter editor is a PatternListEditor set up for the SpeechFilters list. It has its
 * own window and widget names and warning texts, and a match-error text of its own that is passed
 * to the pattern check when a typed filter is refused.
 */
#include "editors/frmSpeech.h"

namespace lanthorn {

namespace {

// A fresh look is built for each construction; the field order follows PatternListLook, as
// designated initializers require.
PatternListLook SpeechFilterLook()
{
    return {
        .kind = FilterListKind::SpeechFilters,
        .windowName = QStringLiteral("frmSpeech"),
        .title = QStringLiteral("Speech Filters"),
        .description = QStringLiteral("Lines matching these patterns are shown but never spoken."),
        .label = QStringLiteral("&New filter (lines shown but not spoken):"),
        .boxName = QStringLiteral("txtFilter"),
        .listName = QStringLiteral("lstFilters"),
        .listAccessibleName = QStringLiteral("Speech filters"),
        .nothingTyped = QStringLiteral("No Filter Text Entered."),
        .nothingSelected = QStringLiteral("Please select a filter from the list to delete."),
        .matchError = QStringLiteral("An error occurred when matching a speech filter: You may have incorrect syntax."),
    };
}

} // namespace

// The constructor only passes the speech filter look on; the editor adds no behaviour of its own.
frmSpeech::frmSpeech(Program& program, UiServices& ui, QWidget* parent)
    : PatternListEditor(program, ui, SpeechFilterLook(), parent)
{
}

} // namespace lanthorn
