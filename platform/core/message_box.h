// Message boxes go to one replaceable, process-wide sink: the window program
// shows a dialog, the command line prints, tests record. Code below the shell
// only ever calls MessageBox.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/types.h"

inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_OKCANCEL = 0x00000001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
inline constexpr UINT MB_YESNOCANCEL = 0x00000003;
inline constexpr UINT MB_YESNO = 0x00000004;
inline constexpr UINT MB_RETRYCANCEL = 0x00000005;
inline constexpr UINT MB_TYPEMASK = 0x0000000F;
inline constexpr UINT MB_ICONHAND = 0x00000010;
inline constexpr UINT MB_ICONQUESTION = 0x00000020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
inline constexpr UINT MB_ICONASTERISK = 0x00000040;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_ICONMASK = 0x000000F0;
inline constexpr UINT MB_DEFBUTTON1 = 0x00000000;
inline constexpr UINT MB_DEFBUTTON2 = 0x00000100;
inline constexpr UINT MB_DEFBUTTON3 = 0x00000200;
inline constexpr UINT MB_DEFMASK = 0x00000F00;
inline constexpr UINT MB_APPLMODAL = 0x00000000;
inline constexpr UINT MB_SETFOREGROUND = 0x00010000;
inline constexpr UINT MB_TOPMOST = 0x00040000;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Receives every message box and returns the button chosen (IDOK, ...).
using MessageBoxSink =
    std::function<int(HWND owner, std::u16string_view text, std::u16string_view caption, UINT type)>;

// Installs a sink and returns the one it replaces. An empty sink restores the
// default, which prints "CAPTION: TEXT" to stderr and answers the default button.
MessageBoxSink SetMessageBoxSink(MessageBoxSink sink);

int MessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, UINT type);

// The button a box of this type answers when nobody is asked (its default button).
int DefaultMessageBoxAnswer(UINT type);

// Installs a sink for one scope and puts the previous one back at its end.
class ScopedMessageBoxSink {
 public:
  explicit ScopedMessageBoxSink(MessageBoxSink sink);
  ~ScopedMessageBoxSink();
  ScopedMessageBoxSink(const ScopedMessageBoxSink&) = delete;
  ScopedMessageBoxSink& operator=(const ScopedMessageBoxSink&) = delete;

 private:
  MessageBoxSink m_previous;
};

// Gives the buttons of the boxes shown in this scope names of their own, in
// the order of the type's buttons (Yes, No, Cancel for MB_YESNOCANCEL); the
// answers stay IDYES, IDNO, ... Sinks that show buttons use the names.
class ScopedButtonLabels {
 public:
  explicit ScopedButtonLabels(std::vector<std::u16string> labels);
  ~ScopedButtonLabels();
  ScopedButtonLabels(const ScopedButtonLabels&) = delete;
  ScopedButtonLabels& operator=(const ScopedButtonLabels&) = delete;

 private:
  std::vector<std::u16string> m_previous;
};

// Empty outside a ScopedButtonLabels.
const std::vector<std::u16string>& CurrentButtonLabels();

// For tests: records every box shown while it lives and answers m_nAnswer
// (or the box's default button when m_nAnswer is 0).
class MessageBoxRecorder {
 public:
  struct Entry {
    HWND owner;
    std::u16string text;
    std::u16string caption;
    UINT type;
  };

  MessageBoxRecorder();
  ~MessageBoxRecorder();
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  std::vector<Entry> m_entries;
  int m_nAnswer = 0;

 private:
  MessageBoxSink m_previous;
};
