#include "model/object_list.h"
