// The system clipboard, shared with every program of the desktop. Contents
// are offered in several formats at once, each named by its MIME type.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/messages.h"

class CWnd;
using HWND = CWnd*;

struct ClipboardFormat {
  std::string mimeType;
  std::vector<BYTE> data;
};

// Replaces the clipboard's contents with all of these formats together.
BOOL SetClipboardFormats(const std::vector<ClipboardFormat>& formats);
// The bytes of one format; nullopt when the clipboard does not offer it.
std::optional<std::vector<BYTE>> GetClipboardFormat(std::string_view mimeType);
BOOL IsClipboardFormatOffered(std::string_view mimeType);

// After every change of the clipboard's contents, by this program or another,
// the window is posted WM_CLIPBOARDUPDATE, until it is removed or destroyed.
BOOL AddClipboardFormatListener(HWND hWnd);
BOOL RemoveClipboardFormatListener(HWND hWnd);
