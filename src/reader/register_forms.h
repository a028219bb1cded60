// The Ze Doza book's forms, registered by name. The program's main and the test main call
// register_forms() once, before any form opens.
#pragma once

namespace reader {

void register_forms();

}  // namespace reader
