// What the orvandel module (orvandel.so) shows the outside: its classes, its type library and
// the interfaces the type library describes.
#pragma once

#include "com/Guid.h"

namespace orvandel {

inline constexpr CLSID CLSID_Adaptor = daqcom::makeGuid("{A92DF5EC-8123-4F9A-B116-64790880F82F}");
inline constexpr CLSID CLSID_Ain = daqcom::makeGuid("{0CE170C6-2C5C-4590-A3DC-26B3BB85DA59}");
inline constexpr CLSID CLSID_Aout = daqcom::makeGuid("{3DA42332-BA50-466A-BBBD-F1F726085769}");
inline constexpr CLSID CLSID_Dio = daqcom::makeGuid("{5CF4B662-714E-422F-873F-0A0CC02EE885}");

inline constexpr GUID LIBID_thisAdaptorLib =
    daqcom::makeGuid("{8BB2DCCD-E4AB-4846-BC7F-C93A093FE0FC}");
inline constexpr IID IID_IAin = daqcom::makeGuid("{9041E74C-5C37-4DF3-A09B-979DC5EF92F5}");
inline constexpr IID IID_IAout = daqcom::makeGuid("{154674A9-7671-42A3-AFF7-79AF8C356314}");
inline constexpr IID IID_IDio = daqcom::makeGuid("{CB8B1595-4F3A-4CEF-B099-4D0ABA678E81}");

}  // namespace orvandel
