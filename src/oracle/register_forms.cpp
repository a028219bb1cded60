/*
 * Enrols seven oracle form classes in the platform's `FormRegistry`, each under a string spelled
 * exactly like its class; the enrolment happens when `register_forms` is called, not through
 * static objects in this code.
 */
#include "oracle/register_forms.h"

#include "oracle/dia_ent.h"
#include "oracle/dia_idx.h"
#include "oracle/dialines.h"
#include "oracle/divsess.h"
#include "oracle/yi_diar2.h"
#include "oracle/yi_divs.h"
#include "oracle/yi_opdia.h"
#include "platform/form.h"

namespace oracle {

void register_forms() {
    using platform::FormRegistry;
    FormRegistry::enrol<dia_ent>("dia_ent");
    FormRegistry::enrol<dia_idx>("dia_idx");
    FormRegistry::enrol<dialines>("dialines");
    FormRegistry::enrol<divsess>("divsess");
    FormRegistry::enrol<yi_diar2>("yi_diar2");
    FormRegistry::enrol<yi_divs>("yi_divs");
    FormRegistry::enrol<yi_opdia>("yi_opdia");
}

}  // namespace oracle
