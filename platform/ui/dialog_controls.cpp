#include "platform/ui/dialog_controls.h"

#include "platform/ui/resources.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

#include <algorithm>

namespace {

QPixmap IconPixmap(UINT nIconId, int cx, int cy) {
  const BitmapResource* icon = FindIconResource(nIconId);
  if (icon == nullptr || icon->width <= 0 || icon->height <= 0 ||
      icon->pixels.size() < std::size_t(icon->width) * std::size_t(icon->height)) {
    return {};
  }
  QImage image(icon->width, icon->height, QImage::Format_ARGB32);
  for (int y = 0; y < icon->height; ++y) {
    std::copy_n(icon->pixels.data() + std::size_t(y) * std::size_t(icon->width), icon->width,
                reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
  }
  return QPixmap::fromImage(image).scaled(std::max(cx, 1), std::max(cy, 1), Qt::KeepAspectRatio,
                                          Qt::SmoothTransformation);
}

}  // namespace

IMPLEMENT_DYNAMIC(CDialogControl, CWnd)

BEGIN_MESSAGE_MAP(CDialogControl, CWnd)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CDialogControl::CDialogControl(const DialogControlTemplate& control) : m_template(control) {}

CDialogControl::~CDialogControl() = default;

BOOL CDialogControl::CreateControl(CWnd* pDialog, const RECT& rect, int nFontPixels) {
  const std::u16string text = QString::fromStdString(m_template.strText).toStdU16String();
  if (!Create(nullptr, text.c_str(), WS_CHILD | WS_VISIBLE, rect, pDialog,
              UINT(m_template.nID < 0 ? 0xFFFF : m_template.nID))) {
    return FALSE;
  }
  QWidget* host = GetHostWidget();
  m_pWidget = MakeWidget(host, nFontPixels);
  m_pWidget->setGeometry(0, 0, rect.right - rect.left, rect.bottom - rect.top);
  m_pWidget->show();
  // Text and pictures let the stylus through to the dialog, as static
  // controls do.
  if (Kind() == DialogControlKind::Static || Kind() == DialogControlKind::Icon) {
    host->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  return TRUE;
}

QWidget* CDialogControl::MakeWidget(QWidget* pParent, int nFontPixels) {
  const QString text = QString::fromStdString(m_template.strText);
  QFont font = pParent->font();
  font.setPixelSize(std::max(nFontPixels, 1));
  QWidget* widget = nullptr;
  switch (m_template.kind) {
    case DialogControlKind::Static: {
      auto* label = new QLabel(text, pParent);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      widget = label;
      break;
    }
    case DialogControlKind::Icon: {
      auto* label = new QLabel(pParent);
      const int cx = GetHostWidget()->width();
      const int cy = GetHostWidget()->height();
      label->setPixmap(IconPixmap(m_template.nIconId, cx, cy));
      widget = label;
      break;
    }
    case DialogControlKind::Trackbar: {
      auto* slider = new QSlider(Qt::Horizontal, pParent);
      slider->setRange(0, 100);
      if (m_template.bAutoTicks) {
        slider->setTickPosition(QSlider::TicksBelow);
      }
      QObject::connect(slider, &QSlider::valueChanged, slider, [this, slider](int value) {
        if (!m_bSettingPosition) {
          SendToDialog(WM_HSCROLL,
                       MAKEWPARAM(WORD(slider->isSliderDown() ? TB_THUMBTRACK : TB_THUMBPOSITION),
                                  WORD(value)));
        }
      });
      QObject::connect(slider, &QSlider::sliderReleased, slider, [this, slider] {
        SendToDialog(WM_HSCROLL, MAKEWPARAM(WORD(TB_ENDTRACK), WORD(slider->value())));
      });
      widget = slider;
      break;
    }
    case DialogControlKind::AutoCheckBox: {
      auto* check = new QCheckBox(text, pParent);
      QObject::connect(check, &QCheckBox::clicked, check, [this] {
        SendToDialog(WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID()), BN_CLICKED));
      });
      widget = check;
      break;
    }
    case DialogControlKind::PushButton:
    case DialogControlKind::DefPushButton: {
      auto* button = new QPushButton(text, pParent);
      button->setAutoDefault(false);
      button->setDefault(m_template.kind == DialogControlKind::DefPushButton);
      QObject::connect(button, &QPushButton::clicked, button, [this] {
        SendToDialog(WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID()), BN_CLICKED));
      });
      widget = button;
      break;
    }
  }
  widget->setFont(font);
  return widget;
}

void CDialogControl::SendToDialog(UINT message, WPARAM wParam) {
  if (CWnd* pDialog = GetParent()) {
    pDialog->SendMessage(message, wParam, reinterpret_cast<LPARAM>(this));
  }
}

LRESULT CDialogControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (auto* slider = qobject_cast<QSlider*>(m_pWidget)) {
    const int value = int(lParam);
    m_bSettingPosition = true;
    LRESULT result = 0;
    bool handled = true;
    switch (message) {
      case TBM_GETPOS:
        result = slider->value();
        break;
      case TBM_GETRANGEMIN:
        result = slider->minimum();
        break;
      case TBM_GETRANGEMAX:
        result = slider->maximum();
        break;
      case TBM_SETPOS:
        // Kept within the range, as the trackbar does.
        slider->setValue(std::clamp(value, slider->minimum(), slider->maximum()));
        break;
      case TBM_SETRANGE:
        slider->setRange(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        break;
      case TBM_SETRANGEMIN:
        slider->setMinimum(value);
        break;
      case TBM_SETRANGEMAX:
        slider->setMaximum(value);
        break;
      default:
        handled = false;
    }
    m_bSettingPosition = false;
    if (handled) {
      return result;
    }
  }
  if (auto* check = qobject_cast<QCheckBox*>(m_pWidget)) {
    if (message == BM_GETCHECK) {
      return check->isChecked() ? LRESULT(BST_CHECKED) : LRESULT(BST_UNCHECKED);
    }
    if (message == BM_SETCHECK) {
      check->setChecked(wParam == BST_CHECKED);
      return 0;
    }
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void CDialogControl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (m_pWidget != nullptr) {
    m_pWidget->setGeometry(0, 0, cx, cy);
  }
}

void CDialogControl::PostNcDestroy() { delete this; }
