#include "awol_manager.h"

AWOL_MANAGER* awol_manager = nullptr;
