#include "manager_manager.h"

MANAGER_MANAGER* manager_manager = nullptr;
