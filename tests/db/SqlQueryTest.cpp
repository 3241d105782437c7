/*
 * Runs SqlQuery against a real table to check reading, moving and editing, and how cached changes
 * reach the server. One connection and one table serve the whole run, and the same three rows are
 * put back before each case. Edits stay in the query until applyUpdates() sends them through the
 * insert, modify and delete statements; commitUpdates() then takes the current values as the new
 * starting point. The saving order is startTransaction, applyUpdates, commit, commitUpdates, so a
 * failure before the last step leaves the changes in the cache to be tried again.
 */
#include "db/SqlQuery.h"
#include "DbErrorCapture.h"
#include "TestDatabase.h"
#include "db/ArrayText.h"
#include "db/Database.h"
#include "db/Result.h"

#include <QTest>
#include <memory>

using namespace db;

// Queries as data sets: navigation, values and cached updates, on the real server.
class SqlQueryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void openAndWalk();
    void emptyResult();
    void changingTheSqlClosesTheQuery();
    void execSqlCountsRows();
    void cachedUpdatesAppliedInATransaction();
    void failedApplyKeepsTheCache();
    void recordChangedBySomeoneElse();
    void missingUpdateSql();
    void cancelUpdatesRestoresWhatWasRead();
    void editingRules();
    void recordModified_data();
    void recordModified();
    void arrayParameter();

private:
    // (id, name) of every product, by id, as the server holds them now.
    QStringList products();
    std::unique_ptr<SqlQuery> openProducts();

    // Declared before m_db so that it is destroyed after it: members go in reverse order, and the
    // connection must end before its server.
    std::unique_ptr<TestDatabase> m_server;
    Database m_db;
};

void SqlQueryTest::initTestCase()
{
    // The table is created once for the run; init() replaces only its rows, so a case must not
    // alter the table itself.
    m_server = std::make_unique<TestDatabase>();
    m_db.open(m_server->conninfo());
    m_db.execute(QStringLiteral("CREATE SCHEMA dbtest;"
                                "CREATE TABLE dbtest.product (id integer PRIMARY KEY, name text NOT NULL,"
                                " weight numeric(10,3), photo bytea)"));
}

void SqlQueryTest::cleanupTestCase()
{
    // The connection is closed while the server is still held, then the server is released.
    m_db.close();
    m_server.reset();
}

void SqlQueryTest::init()
{
    // A failed check returns from its case at once and can leave a transaction open. Without this
    // rollback the next case would start inside it.
    if (m_db.inTransaction())
        m_db.rollback();
    m_db.execute(QStringLiteral("DELETE FROM dbtest.product"));
    // The twelve values fill three rows of id, name, weight and photo. Picanha has no photo,
    // Maminha neither weight nor photo. The photo's length is given because its second byte is
    // zero and would otherwise end the string.
    m_db.execute(
        QStringLiteral(
            "INSERT INTO dbtest.product VALUES ($1, $2, $3, $4), ($5, $6, $7, $8), ($9, $10, $11, $12)"),
        {1, QStringLiteral("Alcatra"), 10.5, QByteArray("\xff\x00", 2), //
         2, QStringLiteral("Picanha"), 2.25, QVariant(),                //
         3, QStringLiteral("Maminha"), QVariant(), QVariant()});
}

// Goes to the table directly, past any query's cache, so a case can tell local changes from
// written ones. It uses the same connection and would also see uncommitted changes of an open
// transaction.
QStringList SqlQueryTest::products()
{
    QStringList result;
    const Result rows = m_db.execute(QStringLiteral("SELECT id, name FROM dbtest.product ORDER BY id"));
    for (const auto &row : rows.rows)
        result << row.at(0).toString() + QLatin1Char(' ') + row.at(1).toString();
    return result;
}

std::unique_ptr<SqlQuery> SqlQueryTest::openProducts()
{
    // The query works on m_db and must not outlive it; each case drops its query on return.
    auto query = std::make_unique<SqlQuery>(m_db);
    query->setSql(QStringList{QStringLiteral("SELECT id, name, weight, photo"),
                              QStringLiteral("FROM dbtest.product"), QStringLiteral("ORDER BY id")});
    UpdateSql updateSql;
    updateSql.insertSql = QStringList{QStringLiteral("INSERT INTO dbtest.product (id, name, weight, photo)"),
                                      QStringLiteral("VALUES (:ID, :NAME, :Weight, :photo)")};
    // :ID is the value to write and :OLD_ID the one the record had before the change, so a record
    // whose key was edited is still found. Changing id 1 to 5 runs SET id = 5 WHERE id = 1. Bind
    // names match fields in any case.
    updateSql.modifySql =
        QStringList{QStringLiteral("UPDATE dbtest.product"),
                    QStringLiteral("SET id = :ID, name = :NAME, weight = :WEIGHT, photo = :PHOTO"),
                    QStringLiteral("WHERE id = :OLD_ID")};
    updateSql.deleteSql = QStringList{QStringLiteral("DELETE FROM dbtest.product WHERE id = :old_id")};
    query->setUpdateSql(updateSql);
    query->open();
    return query;
}

void SqlQueryTest::openAndWalk()
{
    auto query = openProducts();
    QVERIFY(query->isActive());
    QCOMPARE(query->state(), SqlQuery::State::Browse);
    QCOMPARE(query->recordCount(), 3);
    // Records count from zero; -1 is kept for an empty result.
    QCOMPARE(query->recNo(), 0);
    QVERIFY(!query->eof());
    QCOMPARE(query->fieldCount(), 4);
    QCOMPARE(query->fieldName(1), QStringLiteral("name"));
    QCOMPARE(query->fieldType(query->fieldIndex(QStringLiteral("WEIGHT"))), FieldType::Numeric);
    QCOMPARE(query->fieldType(query->fieldIndex(QStringLiteral("photo"))), FieldType::Blob);

    QStringList names;
    // eof() turns true only when next() is called on the last record, so the loop body also runs
    // for that one. The position does not move past it: three calls end at recNo 2.
    for (query->first(); !query->eof(); query->next())
        names << query->value(QStringLiteral("NAME")).toString();
    QCOMPARE(names, (QStringList{"Alcatra", "Picanha", "Maminha"}));
    QCOMPARE(query->recNo(), 2); // eof stays on the last record

    query->setRecNo(1);
    QVERIFY(!query->eof());
    QCOMPARE(query->value(QStringLiteral("Weight")), QVariant(2.25));
    QVERIFY(query->isNull(QStringLiteral("photo")));
    // Reads row 0 while the current record is 1: the form with a row number does not move the
    // query.
    QCOMPARE(query->value(0, 3), QVariant(QByteArray("\xff\x00", 2)));

    // An unknown field name throws, so a misspelt column cannot pass for a null value.
    const auto error = dbErrorOf([&] { query->value(QStringLiteral("price")); });
    QVERIFY(error);
    QCOMPARE(error->message(), QStringLiteral("Field 'price' not found"));
}

void SqlQueryTest::emptyResult()
{
    SqlQuery query(m_db);
    query.setSql(QStringLiteral("SELECT id, name FROM dbtest.product WHERE id = :ID"));
    query.bind(QStringLiteral("id"), 99);
    query.open();
    QVERIFY(query.isActive());
    QVERIFY(query.isEmpty());
    QVERIFY(query.eof());
    QCOMPARE(query.recNo(), -1);
    // The field exists but there is no record, so the result is null and not an error. Editing and
    // deleting need a record and throw.
    QVERIFY(query.value(QStringLiteral("name")).isNull());
    QVERIFY(dbErrorOf([&] { query.edit(); }));
    QVERIFY(dbErrorOf([&] { query.deleteRecord(); }));
}

void SqlQueryTest::changingTheSqlClosesTheQuery()
{
    auto query = openProducts();
    // Any change to the text closes the query and drops its rows. The new line lands after ORDER
    // BY, so reopening gives only the first product.
    query->addLine(QStringLiteral("LIMIT 1"));
    QVERIFY(!query->isActive());
    QCOMPARE(query->recordCount(), 0);
    query->open();
    QCOMPARE(query->recordCount(), 1);
    // Setting the very same lines closes it too: the text is not compared with the old one.
    query->setSql(query->sql());
    QVERIFY(!query->isActive());
}

void SqlQueryTest::execSqlCountsRows()
{
    SqlQuery query(m_db);
    query.setSql(QStringLiteral("UPDATE dbtest.product SET weight = :W WHERE id > :Min_Id"));
    query.bind(QStringLiteral("w"), 1.5);
    query.bind(QStringLiteral("MIN_ID"), 1);
    // Rows 2 and 3 match id > 1, so the count is 2. Their weights become 1.5 each and row 1 keeps
    // 10.5, which makes the 13.5 below.
    QCOMPARE(query.execSql(), 2);
    QCOMPARE(m_db.execute(QStringLiteral("SELECT sum(weight) FROM dbtest.product")).rows.at(0).at(0),
             QVariant(13.5));
}

void SqlQueryTest::cachedUpdatesAppliedInATransaction()
{
    auto query = openProducts();
    // The record after the deleted one becomes current and takes its row number, so Picanha is now
    // row 0.
    query->deleteRecord(); // Alcatra
    QCOMPARE(query->value(QStringLiteral("name")), QVariant(QStringLiteral("Picanha")));
    // A new record takes the deleted one's key: the changes must reach the
    // server in the order they were made.
    query->append();
    query->setValue(QStringLiteral("id"), 1);
    query->setValue(QStringLiteral("NAME"), QStringLiteral("Fraldinha"));
    query->setValue(QStringLiteral("photo"), QByteArray("\0\xff", 2));
    query->post();
    // Leaves the posted new record, which is last: the rows are now Picanha, Maminha, Fraldinha.
    query->setRecNo(0);
    query->edit();
    query->setValue(QStringLiteral("name"), QStringLiteral("Picanha Especial"));
    query->setValue(QStringLiteral("weight"), 3.125);
    // left in edit state: applying posts it

    QVERIFY(query->updatesPending());
    QCOMPARE(products(), (QStringList{"1 Alcatra", "2 Picanha", "3 Maminha"})); // only local so far

    // The caller owns the transaction. applyUpdates() sends the changes but the cache is let go
    // only by commitUpdates(), which must come after a commit that succeeded.
    m_db.startTransaction();
    query->applyUpdates();
    m_db.commit();
    query->commitUpdates();

    QCOMPARE(query->state(), SqlQuery::State::Browse);
    QVERIFY(!query->updatesPending());
    QCOMPARE(products(), (QStringList{"1 Fraldinha", "2 Picanha Especial", "3 Maminha"}));
    const Result stored = m_db.execute(
        QStringLiteral("SELECT weight, photo FROM dbtest.product WHERE id IN (1, 2) ORDER BY id"));
    QCOMPARE(stored.rows.at(0).at(1), QVariant(QByteArray("\0\xff", 2)));
    QCOMPARE(stored.rows.at(1).at(0), QVariant(3.125));
    // The old value has caught up with the new one, here Picanha Especial.
    QCOMPARE(query->oldValue(QStringLiteral("name")), query->value(QStringLiteral("name")));

    // After commitUpdates the next change starts from what was written:
    // renaming the new record finds it by its id.
    query->setRecNo(2);
    query->edit();
    // The record was inserted with id 1 and now counts as an existing one, so this goes out as an
    // update with OLD_ID 1 and not as a second insert.
    query->setValue(QStringLiteral("id"), 5);
    query->post();
    m_db.startTransaction();
    query->applyUpdates();
    m_db.commit();
    query->commitUpdates();
    QCOMPARE(products(), (QStringList{"2 Picanha Especial", "3 Maminha", "5 Fraldinha"}));
}

void SqlQueryTest::failedApplyKeepsTheCache()
{
    auto query = openProducts();
    query->edit();
    query->setValue(QStringLiteral("name"), QStringLiteral("Alcatra Completa"));
    query->post();
    query->append();
    // The rename of row 1 is sent first and succeeds; this insert then breaks the primary key with
    // 23505. The rollback takes the rename back as well, which is why products() shows the old
    // name.
    query->setValue(QStringLiteral("id"), 2); // already taken
    query->setValue(QStringLiteral("name"), QStringLiteral("Cupim"));
    query->post();

    m_db.startTransaction();
    const auto error = dbErrorOf([&] { query->applyUpdates(); });
    QVERIFY(error);
    QCOMPARE(error->sqlState(), QStringLiteral("23505"));
    m_db.rollback();
    QCOMPARE(products(), (QStringList{"1 Alcatra", "2 Picanha", "3 Maminha"}));
    QVERIFY(query->updatesPending());
    // Three records read plus the appended one: the failure dropped nothing from the query.
    QCOMPARE(query->recordCount(), 4);

    // The operator corrects the record and saves again: both changes land.
    query->setRecNo(3);
    // The record never reached the server, so after this edit it is still sent as an insert, now
    // with id 6. The edit is not posted here because applyUpdates() does that.
    query->edit();
    query->setValue(QStringLiteral("id"), 6);
    m_db.startTransaction();
    query->applyUpdates();
    m_db.commit();
    query->commitUpdates();
    QCOMPARE(products(), (QStringList{"1 Alcatra Completa", "2 Picanha", "3 Maminha", "6 Cupim"}));
}

void SqlQueryTest::recordChangedBySomeoneElse()
{
    auto query = openProducts();
    query->setRecNo(1);
    query->edit();
    query->setValue(QStringLiteral("name"), QStringLiteral("Picanha Nobre"));
    query->post();
    // Removes the row behind the query's back. The update for id 2 then matches nothing, and a
    // count other than one is treated as an error so that the lost change is noticed.
    m_db.execute(QStringLiteral("DELETE FROM dbtest.product WHERE id = $1"), {2});

    m_db.startTransaction();
    const auto error = dbErrorOf([&] { query->applyUpdates(); });
    // Done before the checks, so a failing one does not leave the transaction open.
    m_db.rollback();
    QVERIFY(error);
    QCOMPARE(error->message(),
             QStringLiteral("Update failed: the modify statement changed 0 rows instead of one"));
    QVERIFY(query->updatesPending());
}

void SqlQueryTest::missingUpdateSql()
{
    auto query = openProducts();
    UpdateSql noDelete;
    noDelete.modifySql =
        QStringList{QStringLiteral("UPDATE dbtest.product SET name = :NAME WHERE id = :OLD_ID")};
    query->setUpdateSql(noDelete);
    // Deleting is accepted locally even with no delete statement; the error comes only when the
    // change is applied, and the table keeps its three rows.
    query->deleteRecord();
    const auto error = dbErrorOf([&] { query->applyUpdates(); });
    QVERIFY(error);
    QCOMPARE(error->message(), QStringLiteral("No SQL to delete a record"));
    QCOMPARE(products().size(), 3);
}

void SqlQueryTest::cancelUpdatesRestoresWhatWasRead()
{
    auto query = openProducts();
    query->edit();
    query->setValue(QStringLiteral("name"), QStringLiteral("Changed"));
    query->post();
    query->setRecNo(1);
    query->deleteRecord();
    query->append();
    query->setValue(QStringLiteral("id"), 9);
    query->post();
    query->setRecNo(0);
    query->edit();
    query->setValue(QStringLiteral("weight"), 99);

    // Undoes four kinds of change at once: a posted edit, a deletion, an appended record and an
    // edit not yet posted. Rows return in their first order, and Maminha's null weight shows as an
    // empty string.
    query->cancelUpdates();
    QCOMPARE(query->state(), SqlQuery::State::Browse);
    QVERIFY(!query->updatesPending());
    QCOMPARE(query->recordCount(), 3);
    QStringList rows;
    for (int row = 0; row < query->recordCount(); ++row)
        rows << query->value(row, 1).toString() + QLatin1Char('/') + query->value(row, 2).toString();
    QCOMPARE(rows, (QStringList{"Alcatra/10.5", "Picanha/2.25", "Maminha/"}));
}

void SqlQueryTest::editingRules()
{
    auto query = openProducts();
    // Values change only through edit or append.
    QVERIFY(dbErrorOf([&] { query->setValue(QStringLiteral("name"), QStringLiteral("x")); }));

    // cancel() drops the edit; the old value is what was read.
    query->edit();
    query->setValue(QStringLiteral("name"), QStringLiteral("x"));
    QCOMPARE(query->value(QStringLiteral("name")), QVariant(QStringLiteral("x")));
    QCOMPARE(query->oldValue(QStringLiteral("name")), QVariant(QStringLiteral("Alcatra")));
    query->cancel();
    QCOMPARE(query->value(QStringLiteral("name")), QVariant(QStringLiteral("Alcatra")));
    QVERIFY(!query->updatesPending());

    // Deleting while inserting only drops the new record.
    query->append();
    query->setValue(QStringLiteral("id"), 8);
    // The query goes back to the record it was on before append(), here the first, which the next
    // edit relies on.
    query->deleteRecord();
    QCOMPARE(query->recordCount(), 3);
    QVERIFY(!query->updatesPending());

    // Moving to another record posts the edit.
    query->edit();
    query->setValue(QStringLiteral("name"), QStringLiteral("y"));
    QCOMPARE(query->value(0, 1), QVariant(QStringLiteral("y"))); // grids show the edit
    query->next();
    QCOMPARE(query->state(), SqlQuery::State::Browse);
    QCOMPARE(query->value(0, 1), QVariant(QStringLiteral("y")));
    QVERIFY(query->updatesPending());

    // Setting a value back to what was read leaves nothing to apply.
    query->first();
    // Pending changes are judged against the values read, not by whether a post took place: y was
    // posted earlier, yet Alcatra again leaves nothing to send.
    query->edit();
    query->setValue(QStringLiteral("name"), QStringLiteral("Alcatra"));
    query->post();
    QVERIFY(!query->updatesPending());

    // A record being edited when the cache is committed then compares with
    // what was committed.
    query->edit();
    query->setValue(QStringLiteral("id"), 11);
    query->post();
    query->edit();
    // Runs with an edit open and nothing applied, so only the cache's starting point moves, from
    // id 1 to 11. Posting the untouched edit then finds no difference.
    query->commitUpdates();
    QCOMPARE(query->oldValue(QStringLiteral("id")), QVariant(11));
    query->post();
    QVERIFY(!query->updatesPending());
}

void SqlQueryTest::recordModified_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("field");
    // Each value is wrapped in QVariant because Qt Test needs the data to have exactly the
    // column's type.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("expected");

    // The first record as read: 1, "Alcatra", 10.5, bytes ff 00 (not text).
    QTest::newRow("inactive") << "inactive"
                              << "" << QVariant() << false;
    QTest::newRow("empty") << "empty"
                           << "" << QVariant() << false;
    QTest::newRow("browse") << "browse"
                            << "" << QVariant() << false;
    QTest::newRow("edit untouched") << "edit"
                                    << "" << QVariant() << false;
    QTest::newRow("edit same text") << "edit"
                                    << "name" << QVariant(QString("Alcatra")) << false;
    // Texts compare exactly: one trailing space is a change.
    QTest::newRow("edit other text") << "edit"
                                     << "name" << QVariant(QString("Alcatra ")) << true;
    // Text typed for a number is compared by its numeric value, so "10.5" equals the stored 10.5.
    QTest::newRow("edit same number as text") << "edit"
                                              << "weight" << QVariant(QString("10.5")) << false;
    QTest::newRow("edit other number") << "edit"
                                       << "weight" << QVariant(10.25) << true;
    QTest::newRow("edit id as text") << "edit"
                                     << "id" << QVariant(QString("1")) << false;
    QTest::newRow("edit to null") << "edit"
                                  << "name" << QVariant() << true;
    QTest::newRow("edit same blob") << "edit"
                                    << "photo" << QVariant(QByteArray("\xff\x00", 2)) << false;
    // Neither ff nor fe is valid UTF-8, so both could decode to the same replacement character;
    // only a comparison of bytes tells these photos apart.
    QTest::newRow("edit other blob") << "edit"
                                     << "photo" << QVariant(QByteArray("\xfe\x00", 2)) << true;
    QTest::newRow("edit blob to null") << "edit"
                                       << "photo" << QVariant() << true;
    QTest::newRow("insert all null") << "insert"
                                     << "" << QVariant() << false;
    // A new record starts with every field null, so setting a null changes nothing.
    QTest::newRow("insert null set") << "insert"
                                     << "name" << QVariant() << false;
    QTest::newRow("insert a value") << "insert"
                                    << "name" << QVariant(QString("Cupim")) << true;
    // A single zero byte is a value, distinct from null.
    QTest::newRow("insert a blob") << "insert"
                                   << "photo" << QVariant(QByteArray("\x00", 1)) << true;
}

void SqlQueryTest::recordModified()
{
    QFETCH(QString, state);
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(bool, expected);

    // Starts open on the first record, which is all the browse rows need; the other states are
    // reached from here.
    auto query = openProducts();
    if (state == QLatin1String("inactive")) {
        query->close();
    } else if (state == QLatin1String("empty")) {
        // Adding the line closes the query, so it has to be opened again to be active with no
        // records.
        query->addLine(QStringLiteral("LIMIT 0"));
        query->open();
    } else if (state == QLatin1String("edit")) {
        query->edit();
    } else if (state == QLatin1String("insert")) {
        query->append();
    }
    if (!field.isEmpty())
        query->setValue(field, value);
    QCOMPARE(query->recordModified(), expected);
}

// A list bound as one array: each element arrives whole, whatever it holds.
void SqlQueryTest::arrayParameter()
{
    // Commas, braces, quotes and backslashes all have a meaning in the array's text form and must
    // be escaped to come back as data. The leading zeros show that elements stay text, and the
    // last element is a null string.
    const QStringList values{QStringLiteral("0000920011"),  QStringLiteral("a,b"),
                             QStringLiteral("{x}"),         QStringLiteral("say \"hi\""),
                             QStringLiteral("back\\slash"), QString()};
    SqlQuery q(m_db);
    // WITH ORDINALITY numbers the elements, and ordering by that number makes the rows come back
    // in list order for the comparison.
    q.setSql(QStringLiteral(
        "SELECT v FROM unnest(CAST(:VALORES AS varchar[])) WITH ORDINALITY AS t (v, n) ORDER BY n"));
    q.bind(QStringLiteral("VALORES"), ArrayText::of(values));
    q.open();
    QStringList back;
    for (q.first(); !q.eof(); q.next())
        back << q.value(0).toString();
    QCOMPARE(back, values);

    q.setSql(QStringLiteral("SELECT sum(v) FROM unnest(CAST(:IDS AS bigint[])) AS v"));
    // The second id is 2^53 + 1, which a double cannot hold: it would round to 9007199254740992
    // and the sum would end in 2993 and not 2994.
    q.bind(QStringLiteral("IDS"), ArrayText::of(QList<qint64>{2001, 9007199254740993LL}));
    q.open();
    QCOMPARE(q.value(0).toString(), QStringLiteral("9007199254742994"));
}

QTEST_GUILESS_MAIN(SqlQueryTest)
#include "SqlQueryTest.moc"
