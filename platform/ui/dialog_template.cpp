/*
 * Keeps templates in one map, built on first use so that static initialisers can register in any
 * order.
 */
#include "platform/ui/dialog_template.h"

#include <map>

namespace {

std::map<UINT, DialogTemplate>& Templates() {
  static std::map<UINT, DialogTemplate> templates;
  return templates;
}

}  // namespace

void RegisterDialogTemplate(DialogTemplate dialogTemplate) {
  const UINT id = dialogTemplate.nID;
  Templates().insert_or_assign(id, std::move(dialogTemplate));
}

const DialogTemplate* FindDialogTemplate(UINT nID) {
  const auto it = Templates().find(nID);
  // Map entries stay put, so this pointer survives later registrations.
  return it == Templates().end() ? nullptr : &it->second;
}
