// The Java side of a build without the JDK's JNI headers: the library exports no JNI_OnLoad, so no VM
// ever loads it and every host call goes to the desktop stand-ins.

#include "JavaHost.h"

namespace host::java {

bool hasVM() { return false; }
bool callStatic(const char*, const char*, int, int) { return false; }

}  // namespace host::java
