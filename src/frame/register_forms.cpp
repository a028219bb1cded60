/*
 * Ties six form classes to the names by which they are opened; the F2 handler set in presence.cpp,
 * for instance, asks for "yi_term" by the name enrolled here.
 */
#include "frame/register_forms.h"

#include "frame/bookcase.h"
#include "frame/opmed1.h"
#include "frame/opseq.h"
#include "frame/signin.h"
#include "frame/yi_about2.h"
#include "frame/yi_term.h"
#include "platform/form.h"

namespace frame {

void register_forms() {
    using platform::FormRegistry;
    FormRegistry::enrol<opmed1>("opmed1");
    FormRegistry::enrol<opseq>("opseq");
    FormRegistry::enrol<pass1b>("pass1b");
    FormRegistry::enrol<yi_about2>("yi_about2");
    FormRegistry::enrol<yi_base3>("yi_base3");
    FormRegistry::enrol<yi_term>("yi_term");
}

}  // namespace frame
