// SharpScale.cpp: the picture enlarged to the next whole multiple and brought down
// smoothly, in one pass over the device pixels.
#include "platform/SharpScale.h"

#include "platform/Bitmap.h"

#include <algorithm>
#include <cstdint>

namespace {

// weight / 256 of b and the rest of a, channel by channel, rounded; two equal colours
// give that colour back exactly. Red and blue share one multiplication: each channel's
// product keeps to 16 bits of its own.
std::uint32_t Blend(std::uint32_t a, std::uint32_t b, int weight) {
    if (weight == 0 || a == b) {
        return a;
    }
    const auto w = static_cast<std::uint32_t>(weight);
    const std::uint32_t rb =
        (((a & 0xFF00FFu) * (256 - w) + (b & 0xFF00FFu) * w + 0x800080u) >> 8) & 0xFF00FFu;
    const std::uint32_t g =
        (((a & 0x00FF00u) * (256 - w) + (b & 0x00FF00u) * w + 0x008000u) >> 8) & 0x00FF00u;
    return rb | g;
}

} // namespace

CSharpScale::CSharpScale(int sourceWidth, int sourceHeight, int numerator, int denominator)
    : m_nSourceWidth(std::max(sourceWidth, 1)), m_nSourceHeight(std::max(sourceHeight, 1)),
      m_x(MakeAxis(m_nSourceWidth, std::max(numerator, 1), std::max(denominator, 1))),
      m_y(MakeAxis(m_nSourceHeight, std::max(numerator, 1), std::max(denominator, 1))) {}

CSharpScale::Axis CSharpScale::MakeAxis(int source, std::int64_t numerator,
                                        std::int64_t denominator) {
    const int target = static_cast<int>((source * numerator + denominator - 1) / denominator);
    // The enlargement's whole multiple, and its length: a device pixel x has its centre at
    // (x + 1/2) * multiple * denominator / numerator there, between the enlarged pixels
    // below and above, whose centres are at i + 1/2. Counted in 1 / (2 * numerator), so no
    // fraction is lost.
    const std::int64_t multiple = (numerator + denominator - 1) / denominator;
    const std::int64_t length = multiple * source;
    const std::int64_t unit = 2 * numerator;
    Axis axis;
    axis.taps.resize(static_cast<std::size_t>(target));
    axis.begin.assign(static_cast<std::size_t>(source), target);
    axis.end.assign(static_cast<std::size_t>(source), 0);
    for (int x = 0; x < target; ++x) {
        // Never negative: multiple * denominator >= numerator.
        const std::int64_t offset = (2 * x + 1) * multiple * denominator - numerator;
        std::int64_t below = offset / unit;
        std::int64_t weight = ((offset % unit) * 256 + numerator) / unit;
        if (weight == 256) {
            ++below;
            weight = 0;
        }
        // The last device pixel may reach past the picture's last pixel (the size was
        // rounded up): it shows that pixel.
        below = std::min(below, length - 1);
        const std::int64_t above = std::min(below + 1, length - 1);
        Tap& tap = axis.taps[static_cast<std::size_t>(x)];
        tap.first = static_cast<int>(below / multiple);
        tap.second = static_cast<int>(above / multiple);
        tap.weight = tap.first == tap.second ? 0 : static_cast<int>(weight);
        if (tap.weight == 0) {
            tap.second = tap.first; // nothing of it is read
        }
        for (const int shown : {tap.first, tap.second}) {
            axis.begin[static_cast<std::size_t>(shown)] =
                std::min(axis.begin[static_cast<std::size_t>(shown)], x);
            axis.end[static_cast<std::size_t>(shown)] = x + 1;
        }
    }
    return axis;
}

CSize CSharpScale::GetSourceSize() const {
    return CSize(m_nSourceWidth, m_nSourceHeight);
}

CSize CSharpScale::GetTargetSize() const {
    return CSize(static_cast<int>(m_x.taps.size()), static_cast<int>(m_y.taps.size()));
}

CRect CSharpScale::TargetArea(const CRect& sourceArea) const {
    const int left = std::max(sourceArea.left, 0);
    const int top = std::max(sourceArea.top, 0);
    const int right = std::min(sourceArea.right, m_nSourceWidth);
    const int bottom = std::min(sourceArea.bottom, m_nSourceHeight);
    if (left >= right || top >= bottom) {
        return CRect();
    }
    // Every picture pixel shows in at least one device pixel when the picture grows; when
    // it shrinks, some are skipped, and the area reaches to the ones shown around them.
    const auto span = [](const Axis& axis, int from, int to, int& begin, int& end) {
        begin = static_cast<int>(axis.taps.size());
        end = 0;
        for (int i = from; i < to; ++i) {
            begin = std::min(begin, axis.begin[static_cast<std::size_t>(i)]);
            end = std::max(end, axis.end[static_cast<std::size_t>(i)]);
        }
    };
    CRect area;
    span(m_x, left, right, area.left, area.right);
    span(m_y, top, bottom, area.top, area.bottom);
    return area.IsRectEmpty() ? CRect() : area;
}

void CSharpScale::Scale(const CBitmap& source, CBitmap& target, const CRect& area) const {
    const CSize size = GetTargetSize();
    if (source.GetWidth() != m_nSourceWidth || source.GetHeight() != m_nSourceHeight ||
        target.GetWidth() != size.cx || target.GetHeight() != size.cy) {
        return;
    }
    const int left = std::max(area.left, 0);
    const int top = std::max(area.top, 0);
    const int right = std::min(area.right, size.cx);
    const int bottom = std::min(area.bottom, size.cy);
    for (int y = top; y < bottom; ++y) {
        const Tap& row = m_y.taps[static_cast<std::size_t>(y)];
        const std::uint32_t* upper = source.Row(row.first);
        const std::uint32_t* lower = source.Row(row.second);
        std::uint32_t* out = target.Row(y);
        for (int x = left; x < right; ++x) {
            const Tap& column = m_x.taps[static_cast<std::size_t>(x)];
            const std::uint32_t above =
                Blend(upper[column.first], upper[column.second], column.weight);
            out[x] =
                row.weight == 0
                    ? above
                    : Blend(above, Blend(lower[column.first], lower[column.second], column.weight),
                            row.weight);
        }
    }
}

CRect CScaledPicture::Update(const CBitmap& source, int numerator, int denominator,
                             const CRect& sourceArea) {
    if (!m_scale || m_nNumerator != numerator || m_nDenominator != denominator ||
        m_scale->GetSourceSize() != CSize(source.GetWidth(), source.GetHeight())) {
        m_scale.emplace(source.GetWidth(), source.GetHeight(), numerator, denominator);
        m_nNumerator = numerator;
        m_nDenominator = denominator;
        m_scaled.Resize(m_scale->GetTargetSize().cx, m_scale->GetTargetSize().cy);
    }
    const CRect shown = m_scale->TargetArea(sourceArea);
    m_scale->Scale(source, m_scaled, shown);
    return shown;
}
