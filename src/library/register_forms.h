// The library books' forms, registered by name. The program's main and the test main call
// register_forms() once, before any form opens.
#pragma once

namespace library {

void register_forms();

}  // namespace library
