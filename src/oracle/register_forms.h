// The forms of divination, the Oracles Diary and its books, registered by name. The program's
// main and the test main call register_forms() once, before any form opens.
#pragma once

namespace oracle {

void register_forms();

}  // namespace oracle
