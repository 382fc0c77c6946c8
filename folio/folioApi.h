// The export macro of folio's classes: folio exports them, every other
// module that includes folio's interface imports them.
#pragma once

#ifdef FOLIO_BUILD
#define FOLIO_API __declspec(dllexport)
#else
#define FOLIO_API __declspec(dllimport)
#endif
