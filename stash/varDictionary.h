// The drawing side of the store: the dictionary "qel_DB_VAR" in a drawing's
// named objects dictionary, one dbVarObject per variable under its name.
// Every operation closes what it opened before it returns, except the two
// openers, whose caller closes the one object they hand over.
#pragma once

#include "dbVarObject.h"

class AcDbDictionary;

// Adds a new, empty "qel_DB_VAR"; the caller makes sure there is none yet.
bool createVarDictionary(AcDbDatabase* pDb);
// Whether the named objects dictionary has the entry "qel_DB_VAR".
bool hasVarDictionary(AcDbDatabase* pDb);
// Adds the dictionary when missing (never replacing one); true when it
// exists and opens for write.
bool ensureVarDictionary(AcDbDatabase* pDb);
bool openVarDictionary(AcDbDatabase* pDb, AcDbDictionary*& pDict, bool forWrite);
// The variable open in the mode asked, or null.
dbVarObject* openVar(AcDbDatabase* pDb, const char* name, bool forWrite);
// Copy the variable's 24 bytes out or in. They fail, leaving the caller's
// buffer and the drawing as they were, when the variable is missing, is not
// a dbVarObject or cannot be opened.
bool readVar(AcDbDatabase* pDb, const char* name, void* value);
bool writeVar(AcDbDatabase* pDb, const char* name, const void* value);
