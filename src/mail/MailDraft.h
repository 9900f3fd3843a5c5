#pragma once

#include "mail/Letter.h"

namespace lanthorn {

class Program;

/// The one unsent letter kept between openings of the composer, in section "Mail" of the
/// settings file (keys "To", "Out" for the body, "CC", "BCC", "Subject").
Letter ReadMailDraft(Program& program);

/// Stores the letter as the draft, telling the player when that failed.
bool SaveMailDraft(Program& program, const Letter& letter);

} // namespace lanthorn
