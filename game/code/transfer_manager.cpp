#include "transfer_manager.h"

TRANSFER_MANAGER* transfer_manager = nullptr;

int TRANSFER_MANAGER::has_agreed_future_transfer(const qx3_staff*, TRANSFER_OFFER** out) {
    if (out) *out = nullptr;
    return 0;
}
