#include "config/dial_method.h"

namespace gm::config {

char dialMethod = 'T';

}  // namespace gm::config
