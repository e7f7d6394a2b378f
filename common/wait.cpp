// The pause itself is the forms layer's, so that tests which replace it do not sit through
// the members register's one-second flashes; the pass of the event loop before it is what
// makes a pause of 0 still paint the change just made.
#include "common/wait.h"
#include "forms/application.h"

namespace engine {

void Wait(int32_t n)
{
    forms::DoEvents();
    forms::Pause(n);
}

}  // namespace engine
