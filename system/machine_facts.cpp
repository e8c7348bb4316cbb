// Placeholder: answers empty until this probe is written.
#include "system/machine_facts.h"

Text HostName() { return ""; }
