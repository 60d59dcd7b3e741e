// Turns the statements, questions and checks of one form into the controls of its page.
#pragma once

#include "engine/ifr/form_page_map.h"
#include "engine/ifr/var_stores.h"

namespace zentor {

// `inheritedCondition` is the condition around the form itself, if there is one.
void ParseFormControls(const Opcode& form, const Opcode& inheritedCondition, const FormPageMap& pages,
                       VarStoreBinder& varStores, PageRecord& page);

}  // namespace zentor
