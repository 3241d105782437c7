#include "PortDevice.h"
