/*
 * The gag list editor is a PatternListEditor set up for the Gags list: its own window and widget
 * names, warning texts, and kGagErrorMessage as the message a pattern that cannot be matched
 * produces.
 */
#include "editors/frmGags.h"

#include "incoming/FilterMatchers.h"

namespace lanthorn {

namespace {

// Designated initializers must follow the member order of PatternListLook, or the code does not
// compile. The editor keeps its own copy of the look.
PatternListLook GagLook()
{
    return {
        .kind = FilterListKind::Gags,
        .windowName = QStringLiteral("frmGags"),
        .title = QStringLiteral("Gags"),
        .description = QStringLiteral("Patterns of lines that are never shown"),
        .label = QStringLiteral("&New gag:"),
        .boxName = QStringLiteral("txtGag"),
        .listName = QStringLiteral("lstGags"),
        .listAccessibleName = QStringLiteral("Stored gags"),
        .nothingTyped = QStringLiteral("No Gag Text Entered."),
        .nothingSelected = QStringLiteral("Please select a gag from the list to delete."),
        .matchError = kGagErrorMessage,
    };
}

} // namespace

// The constructor only passes the gag look on; all behaviour comes from PatternListEditor.
frmGags::frmGags(Program& program, UiServices& ui, QWidget* parent)
    : PatternListEditor(program, ui, GagLook(), parent)
{
}

} // namespace lanthorn
