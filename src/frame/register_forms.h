// The frame's forms, registered by name. The program's main and the test main call
// register_forms() once, before any form opens.
#pragma once

namespace frame {

void register_forms();

}  // namespace frame
