#include "model/stroke.h"
