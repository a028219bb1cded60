/*
 * Ties form classes to the string names they are opened by, in one function that runs straight
 * through and keeps no state of its own.
 */
#include "library/register_forms.h"

#include "library/gua_apx1.h"
#include "library/gua_apx5.h"
#include "library/gua_apx9.h"
#include "library/gua_apx_lines.h"
#include "library/gua_apx_related.h"
#include "library/reswind.h"
#include "library/yi_basic.h"
#include "library/yi_dnote.h"
#include "library/yi_lex1.h"
#include "library/yi_lin0.h"
#include "library/yi_lin1b.h"
#include "library/yi_opres.h"
#include "library/yi_optri0.h"
#include "library/yi_res.h"
#include "library/yi_tri1.h"
#include "library/yi_tri2.h"
#include "platform/form.h"

namespace library {

void register_forms() {
    using platform::FormRegistry;
    FormRegistry::enrol<gua_apx1>("gua_apx1");
    FormRegistry::enrol<gua_apx2>("gua_apx2");
    FormRegistry::enrol<gua_apx4>("gua_apx4");
    FormRegistry::enrol<gua_apx5>("gua_apx5");
    FormRegistry::enrol<gua_apx6>("gua_apx6");
    FormRegistry::enrol<gua_apx7>("gua_apx7");
    FormRegistry::enrol<gua_apx8>("gua_apx8");
    FormRegistry::enrol<gua_apx9>("gua_apx9");
    FormRegistry::enrol<reswind>("reswind");
    // yi_opfor2::lblart_Click() opens the text viewer by this same string, so a change of spelling
    // here has to be made there too.
    FormRegistry::enrol<yi_basic>("yi_basic");
    FormRegistry::enrol<yi_dnote>("yi_dnote");
    FormRegistry::enrol<yi_lex1>("yi_lex1");
    FormRegistry::enrol<yi_lin0>("yi_lin0");
    FormRegistry::enrol<yi_lin1b>("yi_lin1b");
    // The class is declared in yi_basic.h beside yi_basic, so no include bears its name.
    FormRegistry::enrol<yi_opfor2>("yi_opfor2");
    FormRegistry::enrol<yi_opres>("yi_opres");
    FormRegistry::enrol<yi_optri0>("yi_optri0");
    FormRegistry::enrol<yi_res>("yi_res");
    FormRegistry::enrol<yi_tri1>("yi_tri1");
    FormRegistry::enrol<yi_tri2>("yi_tri2");
}

}  // namespace library
