// The dictionary, registry and command-stack listings.
#pragma once

class AcDbObject;
class AcEdCommand;

void listDictionary();
void listSubDictionary();
void listSub2Dictionary();
void listRxDictionary();
void listCommandStack();

// printEntity, then the entry count when the object is a dictionary.
void printDictionaryEntry(const AcDbObject* pObj);
// The command's flags and names, then its addresses.
void printCommand(const AcEdCommand* pCmd);
