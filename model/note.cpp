#include "model/note.h"
