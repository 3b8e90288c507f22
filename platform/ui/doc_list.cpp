#include "platform/ui/doc_list.h"

#include "platform/core/utf.h"
#include "platform/ui/doc_list_template.h"
#include "platform/ui/frame_wnd.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QHeaderView>
#include <QLocale>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>

namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kIndexRole = Qt::UserRole + 1;

QString SizeText(std::int64_t bytes) {
  if (bytes < 1024) {
    return QString::number(bytes) + " B";
  }
  return QString::number((bytes + 1023) / 1024) + " KB";
}

// The note opens at the first click of a double click, and its view takes
// the list's place under the pointer: the second click would land on the
// paper as a dot. For the double-click time after the opening click, presses
// (with the moves and the release that belong to them) go nowhere.
class SecondClickEater : public QObject {
 public:
  SecondClickEater() {
    m_clock.start();
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::TabletPress:
      case QEvent::TouchBegin:
        if (m_clock.elapsed() > QApplication::doubleClickInterval()) {
          deleteLater();
          return false;
        }
        m_bHeld = true;
        return true;
      case QEvent::MouseMove:
      case QEvent::TabletMove:
      case QEvent::TouchUpdate:
        return m_bHeld;
      case QEvent::MouseButtonRelease:
      case QEvent::TabletRelease:
      case QEvent::TouchEnd:
      case QEvent::TouchCancel:
        if (!m_bHeld) return false;
        m_bHeld = false;
        if (m_clock.elapsed() > QApplication::doubleClickInterval()) deleteLater();
        return true;
      default:
        return false;
    }
  }

 private:
  QElapsedTimer m_clock;
  bool m_bHeld = false;
};

}  // namespace

IMPLEMENT_DYNAMIC(CCeDocList, CWnd)

BEGIN_MESSAGE_MAP(CCeDocList, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CCeDocList::CCeDocList(CCeDocListDocTemplate* pTemplate) : m_pTemplate(pTemplate) {}

CCeDocList::~CCeDocList() {
  if (m_pTemplate != nullptr && m_pTemplate->m_pWndDocList == this) {
    m_pTemplate->m_pWndDocList = nullptr;
  }
}

BOOL CCeDocList::Create(CWnd* pParentWnd) {
  RECT rect{};
  if (pParentWnd != nullptr) {
    pParentWnd->GetClientRect(&rect);
  }
  return CWnd::Create(nullptr, u"", WS_CHILD | WS_VISIBLE, rect, pParentWnd, AFX_IDW_DOCLIST);
}

int CCeDocList::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) {
    return -1;
  }
  m_wndCommandBar.m_bShowSharedNewButton = TRUE;
  if (!m_wndCommandBar.Create(this)) {
    return -1;
  }
  NotifyFrame(DLN_CE_CREATE);

  m_pTree = new QTreeWidget(GetHostWidget());
  m_pTree->setColumnCount(4);
  m_pTree->setHeaderLabels({"Name", "Folder", "Date", "Size"});
  m_pTree->setRootIsDecorated(false);
  m_pTree->setUniformRowHeights(true);
  m_pTree->header()->setStretchLastSection(false);
  // The name takes what the folder, date and size leave; those show whole.
  m_pTree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int column = 1; column < 4; ++column) {
    m_pTree->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
  // A tap opens a note, as on a handheld; Enter (and a double click) too.
  QObject::connect(m_pTree, &QTreeWidget::itemClicked, m_pTree, [this](QTreeWidgetItem* item, int) {
    if (!m_bOpening) {
      // Gone by itself once the double-click time is over.
      auto* pEater = new SecondClickEater;
      QTimer::singleShot(QApplication::doubleClickInterval() + 1, pEater, [pEater] { pEater->deleteLater(); });
    }
    OpenEntry(item->data(0, kIndexRole).toInt());
  });
  QObject::connect(m_pTree, &QTreeWidget::itemActivated, m_pTree,
                   [this](QTreeWidgetItem* item, int) { OpenEntry(item->data(0, kIndexRole).toInt()); });
  m_pTree->show();
  Refresh();
  // Focus given to the list goes to its rows: Up, Down and Enter work at once.
  GetHostWidget()->setFocusProxy(m_pTree);
  return 0;
}

void CCeDocList::NotifyFrame(UINT nCode) {
  CWnd* pFrame = GetParent();
  if (pFrame == nullptr) {
    return;
  }
  NMHDR header;
  header.hwndFrom = this;
  header.idFrom = AFX_IDW_DOCLIST;
  header.code = nCode;
  pFrame->SendMessage(WM_NOTIFY, AFX_IDW_DOCLIST, reinterpret_cast<LPARAM>(&header));
}

void CCeDocList::Refresh() {
  m_entries.clear();
  if (m_pTemplate != nullptr) {
    m_entries = FindDocuments(m_pTemplate->GetFolderPath(), ParseDocListFilter(m_pTemplate->GetFilter()));
  }
  if (m_pTree == nullptr) {
    return;
  }
  m_pTree->clear();
  const QLocale locale;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    const DocListEntry& entry = m_entries[i];
    auto* item = new QTreeWidgetItem(m_pTree);
    item->setText(0, QString::fromStdString(entry.strName));
    item->setText(1, QString::fromStdString(entry.strFolder));
    item->setText(2, locale.toString(QDateTime::fromMSecsSinceEpoch(entry.nModified), QLocale::ShortFormat));
    item->setText(3, SizeText(entry.nSize));
    item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    item->setData(0, kPathRole, QString::fromStdString(entry.strPath));
    item->setData(0, kIndexRole, int(i));
  }
  if (!m_entries.empty()) {
    m_pTree->setCurrentItem(m_pTree->topLevelItem(0));
  }
}

void CCeDocList::OpenEntry(int nIndex) {
  if (m_bOpening || nIndex < 0 || std::size_t(nIndex) >= m_entries.size() || m_pTemplate == nullptr) {
    return;
  }
  // The click and the double click of one gesture both ask; one note opens.
  m_bOpening = true;
  // Opening the note destroys this list, so it happens once the click that
  // asked for it is over; the frame outlives the list and guards the call.
  CCeDocListDocTemplate* pTemplate = m_pTemplate;
  const std::u16string path = Utf8ToUtf16(m_entries[std::size_t(nIndex)].strPath);
  QWidget* pGuard = GetParent() != nullptr ? GetParent()->GetHostWidget() : GetHostWidget();
  QTimer::singleShot(0, pGuard, [pTemplate, alive = pTemplate->LifeToken(), path] {
    if (!alive.expired()) {
      pTemplate->OpenDocumentFile(path.c_str());
    }
  });
}

LRESULT CCeDocList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == DLM_GETDOCCOUNT) {
    return LRESULT(m_entries.size());
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void CCeDocList::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  Layout(cx, cy);
}

void CCeDocList::Layout(int cx, int cy) {
  int barHeight = 0;
  if (m_wndCommandBar.m_hWnd != nullptr) {
    RECT bar{};
    m_wndCommandBar.GetWindowRect(&bar);
    barHeight = bar.bottom - bar.top;
    m_wndCommandBar.MoveWindow(0, 0, cx, barHeight);
  }
  if (m_pTree != nullptr) {
    m_pTree->setGeometry(0, barHeight, cx, std::max(0, cy - barHeight));
  }
}

void CCeDocList::CloseDocList() {
  if (m_wndCommandBar.m_hWnd != nullptr) {
    m_wndCommandBar.DestroyWindow();
    NotifyFrame(DLN_CE_DESTROY);
  }
  CWnd* pFrame = GetParent();
  DestroyWindow();
  if (auto* pFrameWnd = dynamic_cast<CFrameWnd*>(pFrame)) {
    pFrameWnd->RecalcLayout();
  }
}

void CCeDocList::PostNcDestroy() { delete this; }
