#include "powder/gui/EnAttente.h"

QPointer<QWidget> FormeCourante;
