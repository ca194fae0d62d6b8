// Opening, defaulting and writing the player-data store.
#include "game/persistence/DatabasePlayerManager.h"

#include <sqlite3.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Clock.h"
#include "game/core/GV.h"
#include "game/persistence/DatabaseProjectManager.h"
#include "game/persistence/DatabaseStoreFiles.h"
#include "game/persistence/Paths.h"
#include "game/persistence/SessionData.h"
#include "game/persistence/Sqlite.h"
#include "game/persistence/ValueText.h"

namespace game {

// Keeps player values in a map that answers reads, and copies changes to an SQLite file. The
// constructor loads or creates the file through Otvor, then fills in missing defaults as one
// batch. UpdatePlayerData changes the map, marks the key in pending and, outside a batch, calls
// Zapis, which writes the marked keys in one transaction; inside a batch that waits for the
// outermost UkonciDavku. Keys leave pending only after a commit, so a failed write is repeated
// with the next one. If the file cannot be used at start, LenVPamati switches to memory only for
// the rest of the run.
DatabasePlayerManager& DatabasePlayerManager::Instance() { return engine::Singleton<DatabasePlayerManager>::Get(); }

std::vector<std::pair<std::string, std::string>> DatabasePlayerManager::DefaultRows() {
    const GV& gv = GV::Instance();
    // The keys are the session's own: written once, in SessionData.
    const SessionData& k = SessionData::Instance();
    // For a new player this order becomes keyOrder, and so the order in which the rows are
    // inserted.
    return {
        {k.DollarsString, ValueText::FromInt(gv.InitialPocetDolarov)},
        {k.PocetZodpovedanychPolicokString, "0"},
        {k.SkladPapierString, "0"},
        {k.SkladPlastString, "0"},
        {k.SkladKovString, "0"},
        {k.SkladSkloString, "0"},
        {k.SkladBioString, "0"},
        {k.SkladEwasteString, "0"},
        {k.SkladZmesString, "0"},
        {k.SkladTextilString, "0"},
        {k.SkladPapierMaxString, ValueText::FromFloat(gv.InitialMaxKapacitaSkladuPapier)},
        {k.SkladPlastMaxString, ValueText::FromFloat(gv.InitialMaxKapacitaSkladuPlast)},
        {k.SkladKovMaxString, ValueText::FromFloat(gv.InitialMaxKapacitaSkladuKov)},
        {k.SkladSkloMaxString, ValueText::FromFloat(gv.InitialMaxKapacitaSkladuSklo)},
        {k.SkladBioMaxString, ValueText::FromFloat(gv.InitialMaxKapacitaSkladuBio)},
        {k.SkladEwasteMaxString, ValueText::FromFloat(gv.InitialMaxKapacitaSkladuEwaste)},
        {k.SkladZmesMaxString, ValueText::FromFloat(gv.InitialMaxKapacitaSkladuZmes)},
        {k.SkladTextilMaxString, ValueText::FromFloat(gv.InitialMaxKapacitaSkladuTextil)},
        {k.DatumUplatneniaDailyGiftuString, ValueText::FromDate(DefaultDatumUplatneniaDailyGiftu())},
        {k.PocetUplatneniDailyGiftuString, "0"},
    };
}

engine::DateTime DatabasePlayerManager::DefaultDatumUplatneniaDailyGiftu() {
    return engine::Clock::UtcNow().AddSeconds(-86400 - 1);
}

DatabasePlayerManager::DatabasePlayerManager() : path(Paths::Instance().PersistantDataPath() + kFile) {
    Otvor();
    // A new player's rows go in one transaction: one write instead of twenty, and a kill during the very first
    // start leaves either every default row or none (the next start writes them).
    ZacniDavku();
    for (const auto& [key, value] : DefaultRows()) UpdatePlayerInitData(key, value);
    try {
        UkonciDavku();
    } catch (const SqliteError& e) {
        engine::Log::Error("cannot write the default rows to " + path + ": " + e.what() +
                           "; they are kept in memory and tried again");
    }
    otvoreny = true;
}

void DatabasePlayerManager::Otvor() {
    if (!DatabaseFileExists(path)) {
        try {
            CreateFile();
        } catch (const SqliteError& e) {
            LenVPamati("cannot create the player data file " + path + " (" + e.what() + ")",
                       ProblemUkladania::PriecinokNedaSaZapisat);
        }
        return;
    }
    {
        try {
            Load(SqliteConnection::startWaitMs);
            return;
        } catch (const SqliteError& e) {
            data.clear();
            keyOrder.clear();
            if (e.MeansLocked()) {
                // Waiting on would keep the game from showing: it starts from a new player's values in memory,
                // writes nothing, and reads the file again every few seconds (SkusZnova).
                rezim = Rezim::Zamknuty;
                problem = ProblemUkladania::ZamknuteInymProgramom;
                engine::Log::Warning("player data file " + path + " is held by another program (" + e.what() +
                                     "); the game plays from memory and reads it again while it runs");
                return;
            }
            if (e.MeansDamagedFile() && DatabaseIsEmpty(path)) {
                // A first start killed between creating the file and its table: finish it, it holds nothing.
                engine::Log::Warning("player data file " + path + " was left without its table; finishing it");
                try {
                    CreateFile();
                } catch (const SqliteError& e2) {
                    LenVPamati("cannot finish the player data file " + path + " (" + e2.what() + ")",
                               ProblemUkladania::PriecinokNedaSaZapisat);
                }
                return;
            }
            if (e.MeansDamagedFile()) {
                std::string aside = SetAsideDamagedDatabase(path);
                if (aside.empty()) {
                    LenVPamati("database " + path + " is damaged (" + e.what() +
                                   ") and could not be moved aside; it is left as it is",
                               ProblemUkladania::PoskodeneNedaSaNahradit);
                    return;
                }
                engine::Log::Error("database " + path + " is damaged (" + e.what() + "); set aside as " + aside +
                                   "; starting a fresh store");
                try {
                    CreateFile();
                } catch (const SqliteError& e2) {
                    LenVPamati("cannot create a fresh player data file " + path + " (" + e2.what() + ")",
                               ProblemUkladania::PriecinokNedaSaZapisat);
                }
                return;
            }
            // Locked for good, unreadable, an I/O error: the file may well hold the player's progress. It is
            // neither replaced nor written over with values that were never read from it.
            LenVPamati("cannot read the player data file " + path + " (" + e.what() +
                           "); it is left untouched and nothing is written to it in this run",
                       ProblemUkladania::NedaSaPrecitat);
            return;
        }
    }
}

void DatabasePlayerManager::LenVPamati(const std::string& why, ProblemUkladania forPlayer) {
    rezim = Rezim::LenPamat;
    problem = forPlayer;
    engine::Log::Error(why + "; progress is kept in memory only until the game ends");
}

void DatabasePlayerManager::Load(int waitMs) {
    SqliteConnection db(path, false, waitMs);
    auto select = db.Prepare("SELECT DKEY, DVALUE FROM PDATA; ");
    while (select.Step()) {
        std::string key = select.ColumnText(0);
        // A key already in the map is skipped and reading goes on.
        if (data.emplace(key, select.ColumnText(1)).second) keyOrder.push_back(key);
    }
}

void DatabasePlayerManager::CreateFile() {
    EnsureDatabaseFolder(path);
    SqliteConnection db(path, true);
    // The statement has no IF NOT EXISTS and fails on a file that already has the table, so this
    // is called only when the file is absent, found empty or moved aside.
    db.Execute(kCreateTable);
}

void DatabasePlayerManager::RecreateFromMemory() {
    engine::Log::Warning("player data file " + path + " has disappeared; recreating it from the " +
                         std::to_string(data.size()) + " values in memory");
    // The table alone: every value goes in with the batch that found the file gone, in its one transaction.
    CreateFile();
    pending.insert(keyOrder.begin(), keyOrder.end());
}

void DatabasePlayerManager::ZacniDavku() { ++davka; }

void DatabasePlayerManager::UkonciDavku() {
    // The count drops before the write, so a throwing Zapis still leaves the batch closed. With
    // two nested batches the inner end goes from 2 to 1 and writes nothing; the outer one reaches
    // 0 and writes.
    if (davka > 0) --davka;
    if (davka == 0) Zapis();
}

bool DatabasePlayerManager::CakaNaZapis() const {
    if (!pending.empty()) return true;
    return engine::Singleton<DatabaseProjectManager>::Exists() &&
           !DatabaseProjectManager::Instance().NezapisaneRiadky().empty();
}

void DatabasePlayerManager::Zapis(int waitMs) {
    DatabaseProjectManager* projekty =
        engine::Singleton<DatabaseProjectManager>::Exists() ? &DatabaseProjectManager::Instance() : nullptr;
    const bool sProjektmi = projekty && !projekty->NezapisaneRiadky().empty();
    if ((pending.empty() && !sProjektmi) || rezim != Rezim::Subor) return;
    try {
        // A project's row goes with its price or neither does: a file that cannot take it holds the batch back.
        if (sProjektmi && !projekty->ZapisujeDoSuboru())
            throw SqliteError(SQLITE_CANTOPEN,
                              "the projects file " + projekty->ProjectsDbPath() + " cannot be written in this run");
        // A file lost during play would otherwise swallow every later write: rebuild it with everything we know.
        if (!DatabaseFileExists(path)) RecreateFromMemory();
        if (sProjektmi) projekty->ObnovSuborAkChyba();
        SqliteConnection db(path, false, waitMs);
        // The projects file joins this connection, so that SQLite commits both files or neither.
        if (sProjektmi)
            db.Prepare("ATTACH DATABASE @Subor AS projekty; ").Bind("@Subor", projekty->ProjectsDbPath()).Run();
        // Closing the connection without COMMIT rolls the whole batch back.
        db.Execute("BEGIN IMMEDIATE; ");
        for (const auto& key : keyOrder) {
            if (!pending.count(key)) continue;
            const std::string& value = data[key];
            auto update = db.Prepare("UPDATE PDATA SET DVALUE = @Value WHERE DKEY = @Key; ");
            update.Bind("@Value", value).Bind("@Key", key).Run();
            // A row is missing when its first write failed (a full disk, say) or the key is new.
            if (db.Changes() == 0) {
                auto insert = db.Prepare("INSERT INTO PDATA (DKEY, DVALUE) VALUES (@Key, @Value); ");
                insert.Bind("@Key", key).Bind("@Value", value).Run();
            }
        }
        if (sProjektmi) projekty->ZapisRiadky(db, "projekty");
        db.Execute("COMMIT; ");
    } catch (const SqliteError& e) {
        if (problem == ProblemUkladania::Ziadny) problem = ProblemUkladania::ZapisZlyhal;
        writeFailureLogged = true;
        throw;
    }
    const size_t pocet = pending.size();
    pending.clear();
    if (sProjektmi) projekty->RiadkyZapisane();
    if (writeFailureLogged) {
        writeFailureLogged = false;
        problem = ProblemUkladania::Ziadny;
        engine::Log::Info("player data file " + path + " takes writes again; " + std::to_string(pocet) +
                          " values written");
    }
}

std::string DatabasePlayerManager::NezapisaneKluce() const {
    std::string out;
    for (const auto& key : keyOrder)
        if (pending.count(key)) out += (out.empty() ? "" : ", ") + key + " = " + data.at(key);
    if (engine::Singleton<DatabaseProjectManager>::Exists())
        for (std::int32_t id : DatabaseProjectManager::Instance().NezapisaneRiadky())
            out += (out.empty() ? "project " : ", project ") + std::to_string(id) + " completed";
    return out;
}

bool DatabasePlayerManager::PrevezmiSubor(int waitMs) {
    std::map<std::string, std::string> predtym;
    predtym.swap(data);
    std::vector<std::string> poradie;
    poradie.swap(keyOrder);
    try {
        Load(waitMs);
    } catch (const SqliteError& e) {
        data.swap(predtym);
        keyOrder.swap(poradie);
        if (e.MeansLocked()) return false;  // still held: tried again later
        rezim = Rezim::LenPamat;
        problem = ProblemUkladania::NedaSaPrecitat;
        engine::Log::Error("cannot read the player data file " + path + " (" + e.what() +
                           "); it is left untouched and nothing is written to it in this run");
        return false;
    }
    if (zmenilHrac) {
        // The player has played on from a fresh start: neither set of values may replace the other.
        data.swap(predtym);
        keyOrder.swap(poradie);
        rezim = Rezim::LenPamat;
        problem = ProblemUkladania::NedaSaPrecitat;
        engine::Log::Error("player data file " + path +
                           " can be read again, but this run has changed values since it started from memory; the "
                           "file is left as it is and nothing is written to it in this run");
        return false;
    }
    pending.clear();
    rezim = Rezim::Subor;
    problem = ProblemUkladania::Ziadny;
    engine::Log::Info("player data file " + path + " read after all (" + std::to_string(data.size()) +
                      " values); progress is kept again");
    ZacniDavku();
    for (const auto& [key, value] : DefaultRows()) UpdatePlayerInitData(key, value);
    --davka;
    zmenilHrac = false;
    try {
        Zapis(waitMs);
    } catch (const SqliteError&) {
        // Kept marked: the next try takes them.
    }
    return true;
}

bool DatabasePlayerManager::SkusZnova(int waitMs) {
    if (davka > 0) return false;
    bool prevzate = false;
    if (rezim == Rezim::Zamknuty) {
        // Both stores held at start are taken over together, or the projects of the file would be missed.
        DatabaseProjectManager* projekty =
            engine::Singleton<DatabaseProjectManager>::Exists() ? &DatabaseProjectManager::Instance() : nullptr;
        std::set<std::int32_t> idy;
        if (projekty && projekty->ZamknutyPriStarte()) {
            try {
                idy = projekty->LoadCompletedProjects(waitMs);
            } catch (const SqliteError&) {
                return false;
            }
        }
        prevzate = PrevezmiSubor(waitMs);
        if (prevzate && projekty && projekty->ZamknutyPriStarte()) projekty->Prevezmi(idy);
        if (rezim != Rezim::Subor) return false;
    } else if (engine::Singleton<DatabaseProjectManager>::Exists() &&
               DatabaseProjectManager::Instance().ZamknutyPriStarte() && rezim == Rezim::Subor) {
        auto& projekty = DatabaseProjectManager::Instance();
        try {
            projekty.Prevezmi(projekty.LoadCompletedProjects(waitMs));
            prevzate = true;
        } catch (const SqliteError&) {
        }
    }
    Zapis(waitMs);
    return prevzate;
}

void DatabasePlayerManager::PriUkonceni(int waitMs) {
    if (rezim == Rezim::Subor) {
        if (!CakaNaZapis()) return;
        try {
            Zapis(waitMs);
            return;
        } catch (const SqliteError& e) {
            engine::Log::Error("progress not kept: " + NezapisaneKluce() + " could not be written to " + path + " (" +
                               e.what() + ")");
        }
        return;
    }
    if (zmenilHrac)
        engine::Log::Error("progress not kept: " + NezapisaneKluce() + " lived in memory only (" + path +
                           " was not used in this run)");
}

std::string DatabasePlayerManager::GetPlayerData(const std::string& key) const {
    auto it = data.find(key);
    return it == data.end() ? std::string() : it->second;
}

void DatabasePlayerManager::UpdatePlayerData(const std::string& key, const std::string& value) {
    if (otvoreny) zmenilHrac = true;
    if (!data.count(key)) keyOrder.push_back(key);
    data[key] = value;
    pending.insert(key);
    if (davka == 0) Zapis();
}

void DatabasePlayerManager::UpdatePlayerInitData(const std::string& key, const std::string& value) {
    // The text "0" counts as a value and is kept; a stored empty text is replaced by the default.
    if (GetPlayerData(key).empty()) UpdatePlayerData(key, value);
}

}  // namespace game
