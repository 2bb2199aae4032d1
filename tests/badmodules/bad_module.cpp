// Shared objects that a host must refuse, or load with a clear complaint, one per BAD_KIND:
// 1 exports no Linkage, 2 has header version 600, 3 has an empty gauge list,
// 4 names a picture that the module does not carry, 5 exports Linkage but no ImportTable.
#include "gauge.h"

#define EXPORT __attribute__((visibility("default")))

#if BAD_KIND == 1
extern "C" { EXPORT int not_a_gauge = 1; }
#elif BAD_KIND == 4
static ELEMENT_STATIC_IMAGE face = {.header = element_header(ELEMENT_TYPE_STATIC_IMAGE, 0x0999, {0, 0}, 0)};
GAUGE_MODULE(BAD_NAME, 50, face, nullptr);
#else
static ELEMENT_STATIC_IMAGE face = {.header = element_header(ELEMENT_TYPE_STATIC_IMAGE, 0x0999, {0, 0}, 0)};
static ELEMENT_HEADER* elements[] = {&face.header, nullptr};
GAUGEHDR gauge_header = {BAD_KIND == 2 ? 600u : 610u, BAD_NAME, elements};
#if BAD_KIND != 5
extern "C" { EXPORT IMPORT_TABLE ImportTable = {{IMPORT_ID_PANELS, nullptr}, {0, nullptr}}; }
#endif
static void nothing() {}
extern "C" {
EXPORT LINKAGE Linkage = {MODULE_ID, nothing, nothing, 0, 0, 0, {BAD_KIND == 3 ? nullptr : &gauge_header, nullptr}};
}
#endif
