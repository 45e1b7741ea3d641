// TheApp.cpp: the program's one application object, constructed before the entry point
// runs. Only the program links it; tests make application objects of their own.
#include "app/Corvane.h"

CCorvaneApp theApp;
