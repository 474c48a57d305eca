#include "ui/common/DesignUnits.h"

#include <QFont>

namespace velmoc {

QString ProportionalGothic() {
    return QStringLiteral(u"ＭＳ Ｐゴシック");
}
QString FixedGothic() {
    return QStringLiteral(u"ＭＳ ゴシック");
}

void InstallFontSubstitutes() {
    QFont::insertSubstitution(ProportionalGothic(), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(FixedGothic(), QStringLiteral("IPAGothic"));
}

}  // namespace velmoc
