#include "finance_manager.h"

FINANCE_MANAGER* finance_manager = nullptr;
