/*
 * Shows the text in an ownerless message box with one button.
 */
#include "platform/core/message_box.h"
#include "storage/note_format.h"

void ReportNoteProblem(std::u16string_view text, std::u16string_view caption) {
  MessageBox(nullptr, text, caption, MB_OK);
}
