// CorvaneDoc.h: CCorvaneDoc, the program's document. It holds no data: the battle lives
// in the view.
#pragma once

#include "platform/Framework.h"

class CCorvaneDoc : public CDocument {
  public:
    BOOL OnNewDocument() override;
    void Serialize(CArchive& ar) override;
};
