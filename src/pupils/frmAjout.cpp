#include "frmAjout.h"

#include "CadrePhoto.h"
#include "Photos.h"
#include "core/Aides.h"
#include "core/Etat.h"
#include "frmPhotoPerso.h"
#include "platform/Champs.h"
#include "platform/Dialogues.h"
#include "pupils/model/EleveEvalue.h"
#include "pupils/model/FichierEleves.h"
#include "pupils/model/TexteEleve.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tv {

namespace {

const QString FiltreImages =
    QStringLiteral("Images BMP/GIF/JPG (*.bmp *.gif *.jpg *.jpeg);;Tous les fichiers (*.*)");

// The crop button's picture: two corner brackets around a frame.
QIcon iconeRecadrer() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1e, 0x60, 0xa8), 4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPolyline(QPolygon({QPoint(8, 2), QPoint(8, 24), QPoint(30, 24)}));
    p.drawPolyline(QPolygon({QPoint(2, 8), QPoint(24, 8), QPoint(24, 30)}));
    p.fillRect(QRect(11, 11, 10, 10), QColor(0xff, 0xb3, 0x00));
    return QIcon(pm);
}

QIcon iconePasDePhoto() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 3, 22, 26));
    p.setBrush(QColor(0x9d, 0xb2, 0xc6));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(10, 8, 10, 10));
    p.drawRoundedRect(QRectF(7, 19, 16, 12), 5, 5);
    p.setPen(QPen(QColor(0xd3, 0x2f, 0x2f), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14, 14), QPointF(29, 29));
    p.drawLine(QPointF(29, 14), QPointF(14, 29));
    return QIcon(pm);
}

QToolButton* boutonImage(const QString& nom, const QIcon& icone, const QString& bulle,
                         QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(nom);
    b->setIcon(icone);
    b->setIconSize(QSize(14, 14));
    b->setToolTip(bulle);
    b->setAccessibleName(bulle);
    b->setAutoRaise(false);
    b->setFixedSize(19, 19);
    return b;
}

} // namespace

frmAjout::frmAjout(Etat& etat, Mode mode, QWidget* parent, bool avecListe)
    : FenetreEleves(etat, parent, 5175, 2565, DemiDecalage), m_mode(mode), m_avecListe(avecListe) {
    setObjectName(QStringLiteral("frmAjout"));
    setWindowTitle(QStringLiteral("Fiche d'identification ..."));

    auto etiquette = [this](const QString& nom, const QString& texte) {
        auto* l = new QLabel(texte, this);
        l->setObjectName(nom);
        return l;
    };
    auto zone = [this](const QString& nom, const QString& accessible, int largeur) {
        auto* t = new QLineEdit(this);
        t->setObjectName(nom);
        t->setAccessibleName(accessible);
        t->setMaxLength(largeur);
        t->installEventFilter(this);
        return t;
    };
    Label5 = etiquette(QStringLiteral("Label5"), QStringLiteral("Elève :"));
    Label1 = etiquette(QStringLiteral("Label1"), QStringLiteral("Nom :"));
    Label2 = etiquette(QStringLiteral("Label2"), QStringLiteral("Prénom :"));
    Label3 = etiquette(QStringLiteral("Label3"), QStringLiteral("Classe :"));
    Label4 = etiquette(QStringLiteral("Label4"), QStringLiteral("Chemin :"));
    Text1 = zone(QStringLiteral("Text1"), QStringLiteral("Nom"), 32);
    Text2 = zone(QStringLiteral("Text2"), QStringLiteral("Prénom"), 32);
    Text3 = zone(QStringLiteral("Text3"), QStringLiteral("Classe"), 20);
    // The photo path is not cut by the box: a path longer than the record's
    // field is refused with a message when the card is confirmed.
    Text4 = zone(QStringLiteral("Text4"), QStringLiteral("Chemin"), 32767);
    connect(Text4, &QLineEdit::textChanged, Text4, &QLineEdit::setToolTip);
    connect(Text4, &QLineEdit::textEdited, this, &frmAjout::Text4_Edited);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setAccessibleName(QStringLiteral("Elève"));
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    Label5->setBuddy(Combo1);
    Label1->setBuddy(Text1);
    Label2->setBuddy(Text2);
    Label3->setBuddy(Text3);
    Label4->setBuddy(Text4);

    Photo = new CadrePhoto(TaillePhoto, this);
    Photo->setObjectName(QStringLiteral("Photo"));
    Photo->setAccessibleName(QStringLiteral("Photographie"));

    OuvrirPhoto =
        boutonImage(QStringLiteral("OuvrirPhoto"), style()->standardIcon(QStyle::SP_DirOpenIcon),
                    QStringLiteral("Charger une image existante"), this);
    GetPhoto =
        boutonImage(QStringLiteral("GetPhoto"), iconeRecadrer(),
                    QStringLiteral("Découper une photo à partir d'une image existante"), this);
    ViderPhoto = boutonImage(QStringLiteral("ViderPhoto"), iconePasDePhoto(),
                             QStringLiteral("Pas de photo"), this);
    SauvePhoto = boutonImage(QStringLiteral("SauvePhoto"),
                             style()->standardIcon(QStyle::SP_DialogSaveButton),
                             QStringLiteral("Sauver la photo sous ..."), this);
    connect(OuvrirPhoto, &QToolButton::clicked, this, &frmAjout::OuvrirPhoto_Click);
    connect(GetPhoto, &QToolButton::clicked, this, &frmAjout::GetPhoto_Click);
    connect(ViderPhoto, &QToolButton::clicked, this, &frmAjout::ViderPhoto_Click);
    connect(SauvePhoto, &QToolButton::clicked, this, &frmAjout::SauvePhoto_Click);

    Ok = new QPushButton(this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setText(mode == Ajout          ? QStringLiteral("&Ajouter")
                : mode == Modification ? QStringLiteral("&Modifier")
                                       : QStringLiteral("&Supprimer"));
    Ok->setAccessibleName(Ok->text().remove('&'));
    Ok->setDefault(true);
    Annuler = new QPushButton(QStringLiteral("&Annuler"), this);
    Annuler->setObjectName(QStringLiteral("Annuler"));
    Annuler->setAccessibleName(QStringLiteral("Annuler"));
    connect(Ok, &QPushButton::clicked, this, &frmAjout::Ok_Click);
    connect(Annuler, &QPushButton::clicked, this, &frmAjout::Annuler_Click);

    // Fields on the left, the photo and its buttons on the right, the two
    // commands below.
    auto* champs = new QGridLayout;
    champs->setHorizontalSpacing(6);
    champs->setVerticalSpacing(4);
    champs->addWidget(Label5, 0, 0);
    champs->addWidget(Combo1, 0, 1);
    champs->addWidget(Label1, 1, 0);
    champs->addWidget(Text1, 1, 1);
    champs->addWidget(Label2, 2, 0);
    champs->addWidget(Text2, 2, 1);
    champs->addWidget(Label3, 3, 0);
    champs->addWidget(Text3, 3, 1);
    champs->addWidget(Label4, 4, 0);
    champs->addWidget(Text4, 4, 1);
    champs->setRowStretch(5, 1);

    auto* boutonsPhoto = new QHBoxLayout;
    boutonsPhoto->setSpacing(0);
    boutonsPhoto->addWidget(OuvrirPhoto);
    boutonsPhoto->addWidget(GetPhoto);
    boutonsPhoto->addWidget(ViderPhoto);
    boutonsPhoto->addWidget(SauvePhoto);
    auto* colonnePhoto = new QVBoxLayout;
    colonnePhoto->setSpacing(2);
    colonnePhoto->addWidget(Photo, 0, Qt::AlignHCenter);
    colonnePhoto->addLayout(boutonsPhoto);
    colonnePhoto->addStretch();

    auto* haut = new QHBoxLayout;
    haut->setSpacing(8);
    haut->addLayout(champs, 1);
    haut->addLayout(colonnePhoto);

    auto* bas = new QHBoxLayout;
    bas->addStretch();
    bas->addWidget(Ok);
    bas->addWidget(Annuler);

    auto* tout = new QVBoxLayout(this);
    tout->setContentsMargins(8, 6, 8, 6);
    tout->setSpacing(4);
    tout->addLayout(haut, 1);
    tout->addLayout(bas);

    // The card as designed for its mode: the pupil list only to modify or delete.
    const bool liste = mode != Ajout && avecListe;
    Label5->setVisible(liste);
    Combo1->setVisible(liste);
    Combo1->setEnabled(liste);
    fixerTaille();

    // Opening: no crop waits any more once the clipboard is cleared.
    ViderPressePapiers();
    m_etat.PhotoEnAttente = 0;
    DossierTrombino();
    montrerAttente();
}

frmAjout::~frmAjout() = default;

frmPhotoPerso* frmAjout::recadrage() const {
    return m_recadrage;
}

void frmAjout::montrerAttente() {
    Photo->effacer();
    Photo->demarrerAnimation();
}

bool frmAjout::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn)
        if (auto* t = qobject_cast<QLineEdit*>(o)) QTimer::singleShot(0, t, &QLineEdit::selectAll);
    return FenetreEleves::eventFilter(o, e);
}

void frmAjout::closeEvent(QCloseEvent* e) {
    FenetreEleves::closeEvent(e);
    if (m_recadrage) m_recadrage->fermer();
}

void frmAjout::remplirListe() {
    Combo1->clear();
    Combo1->addItems(NomsEleves(m_etat));
}

void frmAjout::selectionner(int index) {
    if (index < 0 || index >= Combo1->count()) return;
    Combo1->setCurrentIndex(index);
    Combo1_Click();
}

void frmAjout::Combo1_Click() {
    if (Combo1->currentIndex() >= 0) chargerEleve(Combo1->currentIndex() + 1);
}

// Shows pupil n: names, class, the stored photo path as it is (even when its
// file is missing: a removable drive may just not be there), and the photo when
// its file can be read.
void frmAjout::chargerEleve(int n) {
    LireEleve(m_etat, n);
    // Showing a pupil never changes the one under evaluation.
    MontrerEleve(m_etat, n);
    m_numero = n;
    m_fiche = m_etat.myEleve;
    const FicheEleve& f = m_fiche;
    Text1->setText(f.Nom.trimmed());
    Text2->setText(f.Prenom.trimmed());
    Text3->setText(f.Classe.trimmed());
    m_photoAEffacer.clear();
    m_cropEnAttente = false;
    // A field never filled holds zero bytes: no path.
    const bool vide = std::all_of(f.Photo.cbegin(), f.Photo.cend(),
                                  [](QChar ch) { return ch == u' ' || ch == QChar(0); });
    const QString photo = vide ? QString() : f.Photo.trimmed();
    Text4->setText(photo);
    m_photoMontree = Text4->text();
    if (photo.isEmpty() || !Photo->chargerFichier(CheminPhoto(photo))) montrerAttente();
}

// The crop of the cropping window goes into the card, to be saved under the
// default photo file of the surname when the card is confirmed.
void frmAjout::prendreCrop() {
    const QImage crop = PhotoDeposee();
    m_etat.PhotoEnAttente = 0;
    if (crop.isNull()) return;
    m_photoCrop = PhotoLibre(m_etat, Text1->text().trimmed(), m_numero);
    Text4->setText(m_photoCrop);
    Photo->setImage(crop);
    Photo->arreterAnimation();
    m_cropEnAttente = true;
}

void frmAjout::Form_Activate() {
    switch (m_mode) {
    case Ajout:
        Combo1->setEnabled(false);
        Label5->hide();
        if (m_etat.PhotoEnAttente == -1) prendreCrop();
        break;
    case Modification:
        if (!m_dejaActive) {
            m_dejaActive = true;
            if (m_avecListe) {
                remplirListe();
                selectionner(0);
            } else if (EleveMontre(m_etat) >= 1 &&
                       EleveMontre(m_etat) <= NbFichesEntieres(m_etat)) {
                chargerEleve(EleveMontre(m_etat));
            }
        } else if (EleveMontre(m_etat) >= 1 && EleveMontre(m_etat) != m_numero &&
                   EleveMontre(m_etat) <= NbFichesEntieres(m_etat)) {
            // Another window chose another pupil: show that one. Otherwise what
            // was typed and chosen here stays as it is.
            if (m_avecListe)
                selectionner(EleveMontre(m_etat) - 1);
            else
                chargerEleve(EleveMontre(m_etat));
        }
        if (m_etat.PhotoEnAttente == -1) prendreCrop();
        if (!Photo->image().isNull()) Photo->arreterAnimation();
        break;
    case Suppression:
        if (m_dejaActive) break;
        m_dejaActive = true;
        remplirListe();
        selectionner(0);
        for (QLineEdit* t : {Text1, Text2, Text3, Text4})
            t->setEnabled(false);
        for (QToolButton* b : {OuvrirPhoto, GetPhoto, ViderPhoto, SauvePhoto})
            b->hide();
        break;
    }
}

// A path typed over the crop's file name: the card now links that path and
// the crop is dropped, so that a crop is only ever written under its own name.
void frmAjout::Text4_Edited() {
    if (!m_cropEnAttente) return;
    m_cropEnAttente = false;
    montrerAttente();
}

void frmAjout::OuvrirPhoto_Click() {
    const auto choix = Dialogues::service().ouvrirFichier(
        this, QStringLiteral("Sélection de la photographie"), DossierTrombino(), FiltreImages);
    if (!choix || choix->trimmed().isEmpty()) return;
    const QImage image = ChargerImage(*choix);
    if (image.isNull()) {
        m_etat.setStatus(QStringLiteral("Impossible de lire l'image '") + *choix + "'");
        return;
    }
    const QString chemin = CheminAStocker(*choix);
    if (!cheminAccepte(chemin, QStringLiteral("Sélection de la photographie"))) return;
    Photo->setImage(image);
    Photo->arreterAnimation();
    Text4->setText(chemin);
    m_cropEnAttente = false;
}

void frmAjout::GetPhoto_Click() {
    if (!m_recadrage) m_recadrage = new frmPhotoPerso(m_etat, this);
    FenetreEleves::montrer(m_recadrage, this);
}

void frmAjout::ViderPhoto_Click() {
    Photo->effacer();
    Photo->demarrerAnimation();
    if (!Text4->text().trimmed().isEmpty()) m_photoAEffacer = Text4->text().trimmed();
    Text4->clear();
    Text4->setToolTip(QString());
    m_cropEnAttente = false;
}

void frmAjout::SauvePhoto_Click() {
    if (Photo->image().isNull()) return;
    const auto nom = Dialogues::service().enregistrerFichier(
        this, QStringLiteral("Sauver la photo sous ..."), DossierTrombino(),
        QStringLiteral("Images BMP (*.bmp)"), QStringLiteral("bmp"));
    if (nom && !nom->trimmed().isEmpty()) SauverImageBmp(Photo->image(), *nom);
}

void frmAjout::Annuler_Click() {
    fermer();
}

void frmAjout::Ok_Click() {
    switch (m_mode) {
    case Ajout:
        okAjout();
        break;
    case Modification:
        okModification();
        break;
    case Suppression:
        okSuppression();
        break;
    }
}

namespace {
constexpr int LargeurPhoto = 128;

QString guillemets(const QString& t) {
    return QStringLiteral("« ") + t + QStringLiteral(" »");
}
} // namespace

// The three text fields must fit the record's Windows-1252 text: letters that
// have a near Windows-1252 letter are offered in its place (the teacher says
// yes or no), a character without one is refused. False leaves the card open
// with nothing stored.
bool frmAjout::textesAcceptes(const QString& titre) {
    struct Champ {
        QLineEdit* zone;
        int largeur;
    };
    const Champ champs[] = {{Text1, 32}, {Text2, 32}, {Text3, 20}};
    QStringList sans, avant, apres;
    for (const Champ& c : champs) {
        const QString texte = c.zone->text().trimmed();
        const TexteWindows1252 v = VersWindows1252(texte);
        for (const uint u : v.sansEquivalent.toUcs4()) {
            const QString lettre = QString::fromUcs4(reinterpret_cast<const char32_t*>(&u), 1);
            if (!sans.contains(lettre)) sans << lettre;
        }
        if (v.proche != texte) {
            avant << texte;
            apres << v.proche;
        }
        if (v.sansEquivalent.isEmpty() && champs::versWindows1252(v.proche).size() > c.largeur) {
            Dialogues::service().message(
                this,
                guillemets(v.proche) + QStringLiteral(" est trop long pour la fiche (") +
                    QString::number(c.largeur) + QStringLiteral(" lettres au plus)."),
                Dialogues::Avertissement, titre);
            c.zone->setFocus();
            return false;
        }
    }
    if (!sans.isEmpty()) {
        Dialogues::service().message(
            this,
            QStringLiteral("Le fichier des élèves ne peut pas enregistrer ces caractères :") +
                "\n" + sans.join(' ') + "\n" +
                QStringLiteral("Ecrivez le nom avec les lettres de l'alphabet latin."),
            Dialogues::Avertissement, titre);
        return false;
    }
    if (!avant.isEmpty()) {
        const QString question =
            QStringLiteral("Le fichier des élèves ne peut pas enregistrer certaines lettres.") +
            "\n" + guillemets(avant.join(' ')) + QStringLiteral(" sera enregistré ") +
            guillemets(apres.join(' ')) + "." + "\n" + QStringLiteral("Enregistrer ainsi ?");
        if (Dialogues::service().message(this, question, Dialogues::Question, titre,
                                         Dialogues::OuiNon) != Dialogues::RepOui)
            return false;
        for (const Champ& c : champs)
            c.zone->setText(VersWindows1252(c.zone->text().trimmed()).proche);
    }
    return true;
}

// A photo path is stored whole or not at all: one that the record's field
// cannot hold (too long, or with characters Windows-1252 lacks) is refused.
bool frmAjout::cheminAccepte(const QString& chemin, const QString& titre) {
    const QString conseil =
        QStringLiteral("Placez la photo dans le dossier du programme, ou découpez-la avec le "
                       "bouton « Découper une photo ».");
    if (!TientEnWindows1252(chemin)) {
        Dialogues::service().message(
            this,
            QStringLiteral("Le chemin de la photo contient des caractères que le fichier des "
                           "élèves ne peut pas enregistrer :") +
                "\n" + chemin + "\n" + conseil,
            Dialogues::Avertissement, titre);
        return false;
    }
    const qsizetype longueur = champs::versWindows1252(chemin).size();
    if (longueur > LargeurPhoto) {
        Dialogues::service().message(
            this,
            QStringLiteral("Le chemin de la photo est trop long : ") + QString::number(longueur) +
                QStringLiteral(" caractères, pour ") + QString::number(LargeurPhoto) +
                QStringLiteral(" au plus.") + "\n" + chemin + "\n" + conseil,
            Dialogues::Avertissement, titre);
        return false;
    }
    return true;
}

// The card acts on the pupil it shows or on nobody: when that pupil's record
// has moved (a deletion elsewhere compacted the file), changed or gone since
// the card read it, the card says so, changes nothing and closes.
bool frmAjout::ficheToujoursLa(const QString& rien) {
    // Another computer's deletion moves the records after it: the card follows
    // its pupil to the record that holds it now.
    if (const int ici = RetrouverEleve(m_etat, m_fiche, m_numero); ici != 0) {
        m_numero = ici;
        return true;
    }
    Dialogues::service().message(
        this,
        QStringLiteral("La fiche de l'élève ") +
            guillemets(m_fiche.Nom.trimmed() + " " + m_fiche.Prenom.trimmed()) +
            QStringLiteral(" a été modifiée, déplacée ou supprimée depuis l'ouverture de cette "
                           "fenêtre.") +
            "\n" + rien,
        Dialogues::Avertissement, windowTitle());
    fermer();
    return false;
}

void frmAjout::okAjout() {
    if (m_etat.PhotoEnAttente == -1) prendreCrop();
    // A record without surname or first name could never be modified nor deleted.
    if (Text1->text().trimmed().isEmpty() || Text2->text().trimmed().isEmpty()) {
        Dialogues::service().message(this,
                                     QStringLiteral("Le nom et le prénom de l'élève") + "\n" +
                                         QStringLiteral("doivent être remplis."),
                                     Dialogues::Avertissement, QStringLiteral("Création..."));
        (Text1->text().trimmed().isEmpty() ? Text1 : Text2)->setFocus();
        return;
    }
    if (!textesAcceptes(QStringLiteral("Création..."))) return;
    const QString nom = Text1->text().trimmed();
    const QString prenom = Text2->text().trimmed();
    const QString classe = Text3->text().trimmed();
    QString photo = CheminAStocker(Text4->text());
    if (!m_cropEnAttente && !cheminAccepte(photo, QStringLiteral("Création..."))) return;
    if (m_cropEnAttente) {
        // The crop goes into the photo folder under the final surname's safe name,
        // never over a file that another pupil's record uses.
        photo = PhotoLibre(m_etat, nom, 0);
        if (!SauverImageBmp(Photo->image(), CheminPhoto(photo))) {
            m_etat.setStatus("Impossible d'enregistrer la photo '" + photo + "'");
            photo.clear();
        }
        Text4->setText(photo);
        m_cropEnAttente = false;
    }
    NouvelleFiche(m_etat.myEleve, nom, prenom, classe, photo);
    if (AjouterEleve(m_etat))
        Dialogues::service().message(this,
                                     QStringLiteral("L'élève ") + nom + " " + prenom + " (" +
                                         classe + ")" + "\n" +
                                         QStringLiteral("est ajouté avec succès..."),
                                     Dialogues::Information, QStringLiteral("Création..."));
    fermer();
}

void frmAjout::okModification() {
    if (m_numero < 1) {
        fermer();
        return;
    }
    const QString titre = QStringLiteral("Modification...");
    // The pupil file refuses a record without surname or first name: the card
    // stays open instead of closing as if the change had been stored.
    if (Text1->text().trimmed().isEmpty() || Text2->text().trimmed().isEmpty()) {
        Dialogues::service().message(this,
                                     QStringLiteral("Le nom et le prénom de l'élève") + "\n" +
                                         QStringLiteral("doivent être remplis."),
                                     Dialogues::Avertissement, titre);
        (Text1->text().trimmed().isEmpty() ? Text1 : Text2)->setFocus();
        return;
    }
    if (!ficheToujoursLa(QStringLiteral("Rien n'a été enregistré."))) return;
    if (!textesAcceptes(titre)) return;
    if (m_etat.PhotoEnAttente == -1) prendreCrop();
    const QString nom = Text1->text().trimmed();
    const bool photoInchangee = !m_cropEnAttente && Text4->text() == m_photoMontree;
    QString photo = CheminAStocker(Text4->text());
    if (!m_cropEnAttente && !photoInchangee && !cheminAccepte(photo, titre)) return;

    QString effacer;
    if (m_cropEnAttente) {
        photo = PhotoLibre(m_etat, nom, m_numero);
        if (!SauverImageBmp(Photo->image(), CheminPhoto(photo))) {
            m_etat.setStatus("Impossible d'enregistrer la photo '" + photo + "'");
            Dialogues::service().message(
                this,
                QStringLiteral(
                    "La photo n'a pas pu être enregistrée dans le dossier « Trombino »."),
                Dialogues::Avertissement, titre);
            return;
        }
        Text4->setText(photo);
        m_cropEnAttente = false;
    } else {
        ViderPressePapiers();
        // The former photo goes with "Pas de photo" only when it is one of the
        // program's own photo files that no other pupil uses.
        if (photo.isEmpty() && !m_photoAEffacer.isEmpty()) {
            const QString ancien = CheminPhoto(m_photoAEffacer);
            const QString trombino = QDir(DossierTrombino()).absolutePath() + "/";
            bool partagee = false;
            for (const QString& p : PhotosDesEleves(m_etat, m_numero))
                partagee = partagee || MemePhoto(p, m_photoAEffacer);
            if (QFileInfo(ancien).absoluteFilePath().startsWith(trombino) && !partagee)
                effacer = ancien;
        }
    }
    // Under the pupil file's lock, the record is looked for and read again in
    // the file as it is now, so that only the card's fields change in it.
    VerrouEleves verrou(m_etat);
    if (!verrou.prendre(QStringLiteral("rien n'a été enregistré. Clique de nouveau sur « OK » "
                                       "dans un moment.")))
        return;
    if (!ficheToujoursLa(QStringLiteral("Rien n'a été enregistré."))) return;
    if (LireEleve(m_etat, m_numero)) {
        FicheEleve& f = m_etat.myEleve;
        f.Nom = nom;
        f.Prenom = Text2->text().trimmed();
        f.Classe = Text3->text().trimmed();
        // An untouched path is written back exactly as it was stored.
        if (!photoInchangee) f.Photo = photo;
        if (EcrireEleve(m_etat, m_numero)) {
            if (!effacer.isEmpty()) QFile::remove(effacer);
            // The pupil under evaluation (or shown outside one) keeps his record's
            // new names.
            if (m_etat.EleveCourant > 0 &&
                SignatureEleve::de(m_etat.ficheCourante).reconnait(m_fiche))
                m_etat.definirEleveCourant(m_numero);
        }
    }
    fermer();
}

void frmAjout::okSuppression() {
    if (m_numero < 1) {
        fermer();
        return;
    }
    const QString question = QStringLiteral("Voulez-vous vraiment effacer") + "\n" +
                             Text1->text().trimmed() + " " + Text2->text().trimmed() + " de" +
                             "\n" + QStringLiteral("toutes les enregistrements ?");
    if (Dialogues::service().message(this, question, Dialogues::Erreur,
                                     QStringLiteral("Initialisation..."),
                                     Dialogues::OuiNon) != Dialogues::RepOui)
        return;
    if (!ficheToujoursLa(QStringLiteral("Rien n'a été supprimé."))) return;
    // A deletion that cannot be written leaves the file as it was; the card
    // stays open and the status message says why.
    const bool supprime = SupprimerEleve(m_etat, m_numero, 2, &m_fiche);
    // A pupil being evaluated keeps his evaluation when another one goes: his
    // mark finds his record by his names.
    if (!evalueAutreEleve(m_etat, m_fiche)) m_etat.definirEleveCourant(-1);
    if (supprime) fermer();
}

} // namespace tv
