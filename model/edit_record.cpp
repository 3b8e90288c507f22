#include "model/edit_record.h"
