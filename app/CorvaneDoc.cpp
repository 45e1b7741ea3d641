// CorvaneDoc.cpp: the empty document.
#include "app/CorvaneDoc.h"

BOOL CCorvaneDoc::OnNewDocument() {
    return CDocument::OnNewDocument() ? TRUE : FALSE;
}

void CCorvaneDoc::Serialize(CArchive& ar) {
    // Nothing to read or write either way.
    if (ar.IsStoring()) {
    } else {
    }
}
