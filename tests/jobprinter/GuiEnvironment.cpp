// This test program draws with Qt: it gets its QGuiApplication from the shared environment.
#include "support/GuiEnvironment.h"
