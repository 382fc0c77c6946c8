// What the listing commands share: the prompt for a name, the working
// drawing and the lines that describe an object.
#pragma once

#include <stddef.h>

#include "adslib.h"

class AcDbDatabase;
class AcDbObject;
class AcDbSymbolTableRecord;

// A typed name has at most 63 characters; its buffer still holds the
// longest answer the host gives, so that no answer overruns it.
const size_t kMaxNameLength = 63;
typedef char AnswerBuffer[ACED_MAX_STRING + 1];

// Prints the prompt and reads a name, blanks included. False when the
// command is to stop: after the cancel text when the input was cancelled,
// rejected or longer than a name may be; silently when it was empty.
bool askName(const char* prompt, const char* cancelText, AnswerBuffer& answer);

// The host's working drawing; null when there is none.
AcDbDatabase* workingDatabase();

// The stat line, then the name line on the same line.
void printRecordHeader(const AcDbSymbolTableRecord* pRecord);
// The class lines, then the stat line.
void printEntity(const AcDbObject* pObj);
