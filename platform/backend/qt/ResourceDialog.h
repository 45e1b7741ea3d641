// ResourceDialog.h: a modal dialog built from a dialog resource.
#pragma once

#include "platform/Resources.h"

class QWidget;

// Builds the dialog (caption, font, icons, texts, the default button; positions in
// dialog units turned into pixels through the font's metrics), runs it modally over
// parent and returns the id of the button that ended it, or IDCANCEL for Esc and the
// close button.
int RunResourceDialog(const DialogResource& resource, QWidget* parent);
