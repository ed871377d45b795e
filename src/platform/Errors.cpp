#include "Errors.h"

namespace trelvano {

EListError::EListError(long long index)
    : EError("Listenindex überschreitet das Maximum (" + std::to_string(index) + ")") {}

}  // namespace trelvano
