/*
 * Turns one template entry into a child window holding a Qt widget and translates between the two.
 * CreateControl makes the window first, then the widget inside its host. From there user actions
 * leave through SendToDialog as WM_HSCROLL or WM_COMMAND, while control messages reaching
 * WindowProc read or change the widget. m_bSettingPosition joins both directions: it keeps a
 * change made by message from being reported back as a move.
 */
#include "platform/ui/dialog_controls.h"

#include "platform/ui/bitmap_icon.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// The program's icon drawn from whichever of its sizes the screen under it
// needs, chosen again at each paint.
class IconPicture : public QWidget {
 public:
  IconPicture(QIcon icon, QWidget* pParent) : QWidget(pParent), m_icon(std::move(icon)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    m_icon.paint(&painter, rect(), Qt::AlignLeft | Qt::AlignVCenter);
  }

 private:
  QIcon m_icon;
};

}  // namespace

IMPLEMENT_DYNAMIC(CDialogControl, CWnd)

BEGIN_MESSAGE_MAP(CDialogControl, CWnd)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CDialogControl::CDialogControl(const DialogControlTemplate& control) : m_template(control) {}

CDialogControl::~CDialogControl() = default;

BOOL CDialogControl::CreateControl(CWnd* pDialog, const RECT& rect, int nFontPixels) {
  const std::u16string text = QString::fromStdString(m_template.strText).toStdU16String();
  // A negative template id becomes 0xFFFF, -1 in 16 bits, rather than the 0xFFFFFFFF a plain cast
  // of -1 would give.
  if (!Create(nullptr, text.c_str(), WS_CHILD | WS_VISIBLE, rect, pDialog,
              UINT(m_template.nID < 0 ? 0xFFFF : m_template.nID))) {
    return FALSE;
  }
  QWidget* host = GetHostWidget();
  m_pWidget = MakeWidget(host, nFontPixels);
  // The widget's coordinates are relative to its host, so only the size of rect counts: 10, 20,
  // 110, 40 gives 0, 0, 100, 20.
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
  // Qt rejects pixel sizes of zero or less, hence the floor of 1.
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
      widget = new IconPicture(IconFromResource(m_template.nIconId), pParent);
      break;
    }
    case DialogControlKind::Trackbar: {
      auto* slider = new QSlider(Qt::Horizontal, pParent);
      slider->setRange(0, 100);
      if (m_template.bAutoTicks) {
        slider->setTickPosition(QSlider::TicksBelow);
      }
      QObject::connect(slider, &QSlider::valueChanged, slider, [this, slider](int value) {
        // valueChanged also fires when a message moves the slider; only moves made outside
        // WindowProc are reported. The low word carries the code and the high word the position:
        // dragging to 40 sends 0x00280005.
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
      // clicked, unlike toggled, stays silent on setChecked, so BM_SETCHECK causes no WM_COMMAND.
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

// The message is sent, not posted: the dialog's handler has run by the time this returns. lParam
// identifies the control; without a parent the message is dropped.
void CDialogControl::SendToDialog(UINT message, WPARAM wParam) {
  if (CWnd* pDialog = GetParent()) {
    pDialog->SendMessage(message, wParam, reinterpret_cast<LPARAM>(this));
  }
}

// Until the widget exists both casts give null, so messages during creation go straight to CWnd.
// So do those the widget's kind does not answer.
LRESULT CDialogControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (auto* slider = qobject_cast<QSlider*>(m_pWidget)) {
    const int value = int(lParam);
    // Set for the range messages too, since a narrower range can move the position: at 80, a new
    // maximum of 50 pulls it to 50 and fires valueChanged. It must be cleared before every way
    // out, or later user moves would go unreported.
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
        // Both limits are read as signed 16-bit halves of lParam, the minimum in the low one.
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
  // A size message may come before CreateControl has made the widget.
  if (m_pWidget != nullptr) {
    m_pWidget->setGeometry(0, 0, cx, cy);
  }
}

// The object must come from new, and pointers to it are dead once its window is destroyed.
void CDialogControl::PostNcDestroy() { delete this; }
