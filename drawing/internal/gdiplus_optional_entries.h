// The second list: GDI+ entry points the library binds after the required
// 80 of gdiplus_entries.h, when gdiplus.dll has them. None is required:
// InitGdiPlus succeeds without any of them, and an operation whose entry is
// missing draws nothing and keeps NotImplemented for GetLastStatus
// (HaveEntry in status.h). The entry table, the resolving loop, the test
// double and the fuzzer expand both lists.
//
// GDIPLUS_ENTRY(OPTIONAL, result, name, parameters), in binding order.
// Included without a guard on purpose: every includer defines GDIPLUS_ENTRY.
// clang-format off

GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipDrawLines, (GpGraphics * graphics, GpPen* pen, const PointF* points, std::int32_t count))
GDIPLUS_ENTRY(OPTIONAL, GpStatus, GdipGetFamilyName, (const GpFontFamily* family, char16_t* name, std::uint16_t language))
// clang-format on
