#include "model/draw_object.h"
