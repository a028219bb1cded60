/*
 * Ties the reader's form classes to the names they are opened by.
 */
#include "reader/register_forms.h"

#include "platform/form.h"
#include "reader/bkmkres.h"
#include "reader/gua_form.h"
#include "reader/gua_seq.h"
#include "reader/guaeds1.h"
#include "reader/guaop00.h"
#include "reader/guaop01.h"
#include "reader/guaop02.h"
#include "reader/guaop3.h"
#include "reader/guaop4.h"
#include "reader/guaop5.h"
#include "reader/guaop6.h"
#include "reader/guapref1.h"
#include "reader/guatkey.h"
#include "reader/yi_ed1.h"

namespace reader {

void register_forms() {
    using platform::FormRegistry;
    // The compiler does not check that string and class agree. The strings are also used
    // elsewhere: wenenter opens "gua" by name, and yi_ed1 passes its own name to its
    // platform::Form base, so a renaming has to cover those places too.
    FormRegistry::enrol<bkmkres>("bkmkres");
    FormRegistry::enrol<gua>("gua");
    FormRegistry::enrol<gua_seq>("gua_seq");
    FormRegistry::enrol<guaeds1>("guaeds1");
    FormRegistry::enrol<guaop00>("guaop00");
    FormRegistry::enrol<guaop01>("guaop01");
    FormRegistry::enrol<guaop02>("guaop02");
    FormRegistry::enrol<guaop3>("guaop3");
    FormRegistry::enrol<guaop4>("guaop4");
    FormRegistry::enrol<guaop5>("guaop5");
    FormRegistry::enrol<guaop6>("guaop6");
    FormRegistry::enrol<guapref1>("guapref1");
    FormRegistry::enrol<guatkey>("guatkey");
    FormRegistry::enrol<yi_ed1>("yi_ed1");
}

}  // namespace reader
