/*
 * Builds the About box from template IDD_ABOUTBOX without a parent, and centres it after the base
 * class has initialised it.
 */
#include "app/shell/about_dlg.h"

#include "app/shell/resources.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX, nullptr) {}

BOOL CAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  return TRUE;
}
