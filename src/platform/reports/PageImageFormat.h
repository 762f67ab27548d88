// The constants of the page-image file layout described in PageImage.h.
#pragma once

#include <QDataStream>
#include <QtGlobal>

namespace platform::reports {

inline constexpr quint32 kPageImageMagicNumber = 0x51345047;  // "Q4PG"
inline constexpr quint16 kPageImageVersion = 1;
inline constexpr QDataStream::Version kPageImageStreamVersion = QDataStream::Qt_6_0;
inline constexpr quint8 kRecordingSegment = 1;
inline constexpr quint8 kPictureSegment = 2;
inline constexpr quint32 kLargestSegmentCount = 100000;
inline constexpr qint64 kLargestPageImageFile = qint64{512} << 20;

}  // namespace platform::reports
