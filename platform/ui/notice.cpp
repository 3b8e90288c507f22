/*
 * Lays a short text over the bottom of the owner's widget for four seconds; without a widget it
 * does nothing.
 */
#include "platform/ui/notice.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

#include "platform/ui/wnd.h"

namespace {
constexpr int kShownMs = 4000;
constexpr int kMargin = 8;
}  // namespace

void ShowNotice(CWnd* pOwner, std::u16string_view text) {
  QWidget* host = pOwner != nullptr ? pOwner->GetHostWidget() : nullptr;
  if (host == nullptr) {
    return;
  }
  // One notice at a time: a newer one replaces the one still shown.
  for (QLabel* old : host->findChildren<QLabel*>("notice", Qt::FindDirectChildrenOnly)) {
    old->deleteLater();
    // deleteLater leaves the label alive for now; unnamed, it is not found again.
    old->setObjectName(QString());
  }
  auto* label = new QLabel(QString::fromUtf16(text.data(), qsizetype(text.size())), host);
  label->setObjectName("notice");
  label->setStyleSheet("QLabel { background: #fff8c4; color: black; border: 1px solid #b0a050; padding: 4px; }");
  label->adjustSize();
  // A label wider than its host starts at 0, not at a negative position.
  label->move(std::max(0, (host->width() - label->width()) / 2),
              std::max(0, host->height() - label->height() - kMargin));
  label->show();
  label->raise();
  // With the label as context, the timer does nothing if the label dies first.
  QTimer::singleShot(kShownMs, label, [label] { label->deleteLater(); });
}
