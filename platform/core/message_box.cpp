/*
 * Passes a message box to the installed sink, or prints it and answers by table when the sink is
 * empty. The scoped classes and the recorder swap process-wide state and put back what they
 * replaced, so nested ones must end in reverse order.
 */
#include "platform/core/message_box.h"

#include <cstdio>
#include <utility>

#include "platform/core/utf.h"

namespace {

MessageBoxSink& CurrentSink() {
  // Built on first call, so a box shown during another file's static initialisation finds it
  // ready.
  static MessageBoxSink sink;
  return sink;
}

int PrintToStderr(HWND, std::u16string_view text, std::u16string_view caption, UINT type) {
  std::string line = Utf16ToUtf8(caption) + ": " + Utf16ToUtf8(text) + "\n";
  std::fputs(line.c_str(), stderr);
  return DefaultMessageBoxAnswer(type);
}

}  // namespace

// The row is the set of buttons, the column the default one: MB_YESNO with MB_DEFBUTTON2 is 0x104,
// so row 4, column 1, IDNO. Short rows repeat their last button, and values outside the table fall
// back to row or column 0.
int DefaultMessageBoxAnswer(UINT type) {
  static constexpr int kButtons[6][3] = {
      {IDOK, IDOK, IDOK},         {IDOK, IDCANCEL, IDCANCEL}, {IDABORT, IDRETRY, IDIGNORE},
      {IDYES, IDNO, IDCANCEL},    {IDYES, IDNO, IDNO},        {IDRETRY, IDCANCEL, IDCANCEL},
  };
  UINT kind = type & MB_TYPEMASK;
  if (kind > 5) kind = 0;
  UINT def = (type & MB_DEFMASK) >> 8;
  if (def > 2) def = 0;
  return kButtons[kind][def];
}

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

int MessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, UINT type) {
  const MessageBoxSink& sink = CurrentSink();
  if (!sink) return PrintToStderr(owner, text, caption, type);
  return sink(owner, text, caption, type);
}

ScopedMessageBoxSink::ScopedMessageBoxSink(MessageBoxSink sink) : m_previous(SetMessageBoxSink(std::move(sink))) {}

ScopedMessageBoxSink::~ScopedMessageBoxSink() { SetMessageBoxSink(std::move(m_previous)); }

namespace {
std::vector<std::u16string>& Labels() {
  static std::vector<std::u16string> labels;
  return labels;
}
}  // namespace

ScopedButtonLabels::ScopedButtonLabels(std::vector<std::u16string> labels)
    : m_previous(std::exchange(Labels(), std::move(labels))) {}

ScopedButtonLabels::~ScopedButtonLabels() { Labels() = std::move(m_previous); }

const std::vector<std::u16string>& CurrentButtonLabels() { return Labels(); }

MessageBoxRecorder::MessageBoxRecorder()
    : m_previous(SetMessageBoxSink([this](HWND owner, std::u16string_view text, std::u16string_view caption, UINT type) {
        // The views may end with the call, so the entry keeps copies of the text.
        m_entries.push_back({owner, std::u16string(text), std::u16string(caption), type});
        return m_nAnswer != 0 ? m_nAnswer : DefaultMessageBoxAnswer(type);
      })) {}

MessageBoxRecorder::~MessageBoxRecorder() { SetMessageBoxSink(std::move(m_previous)); }
