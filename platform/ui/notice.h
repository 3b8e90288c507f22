// A short notice over a window that goes by itself after a few seconds and
// asks nothing, for news the user should see but need not answer.
#pragma once

#include <string_view>

class CWnd;

// The notice is a label named "notice" on the window's widget.
void ShowNotice(CWnd* pOwner, std::u16string_view text);
