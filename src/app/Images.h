#pragma once
#include <QIcon>
#include <QPixmap>

// Pictures of the application shell, drawn by code: the banner picture, the main
// window's background, the status bar's activity marker and the program icon.
namespace tv::Images {

QPixmap banniere(const QSize& taille);
QPixmap fondPrincipal(const QSize& taille);
QPixmap marqueurActivite();
QIcon icone();

} // namespace tv::Images
