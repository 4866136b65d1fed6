/*
 * Runs the current-job and interface-output services on a fake system, a recorder for message
 * boxes and a real storage. Text 913 names the current job, so the job tests set it, call the
 * service and then look in the storage or at the text for the result. The output tests steer the
 * path by statuses 75 and 76, queue serial answers and check what was printed, sent and shown.
 * Success is 1 in the job functions but 0 in sendOutputRecord and confirmInterfaceOutput.
 */
#include "appsvc/CurrentJob.h"

#include <gtest/gtest.h>

#include "appsvc/AppsvcStorage.h"
#include "appsvc/RecordSavers.h"
#include "jobdb/FSFixedPointC.h"

using appsvctest::StorageTest;

using CurrentJob = StorageTest;

TEST_F(CurrentJob, NamedMissingJobIsCreatedWithEmptyNotes)
{
    fake.sysTexts[913] = "SITE7";
    fake.sysTexts[914] = "ANNA";
    EXPECT_EQ(ensureCurrentJobExists(), 1);
    const auto job = FSJobC::loadByName("SITE7");
    ASSERT_NE(job, nullptr);
    EXPECT_STREQ(job->getOperator(), "ANNA");
    EXPECT_STREQ(job->getNote(0), "");
    // The test sets no date, so day 21 and hour 10 come from the clock the fixture provides.
    EXPECT_EQ(job->getCreationDate().getDay(), 21);
    EXPECT_EQ(job->getCreationDate().getHour(), 10);
    // The second call finds the job just made and succeeds without a box.
    EXPECT_EQ(ensureCurrentJobExists(), 1);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(CurrentJob, FullStorageRefusesTheJobWithTheBox)
{
    fake.sysTexts[913] = "SITE8";
    FSStorageManagerC::getInstance()->setMemoryFull(true);
    EXPECT_EQ(ensureCurrentJobExists(), 0);
    EXPECT_EQ(boxes.count(6040), 1);
    // Space is given back before the lookup, so a miss means that the refused call left no job
    // behind.
    FSStorageManagerC::getInstance()->setMemoryFull(false);
    EXPECT_FALSE(FSStorageManagerC::getInstance()->findJob("SITE8", 1, nullptr));
    FSJobC job;
    job.setName("SITE8");
    FSStorageManagerC::getInstance()->setMemoryFull(true);
    EXPECT_EQ(storeJobOfContentType(job, 2), 0);
}

TEST_F(CurrentJob, InterfaceTargetCreatesNoJob)
{
    fake.sysTexts[913] = "SITE9";
    // With status 76 at 1 the call succeeds, yet the storage stays without the job.
    fake.statuses[76] = 1;
    EXPECT_EQ(createCurrentJob("", "", DateTimeC(), false), 1);
    EXPECT_FALSE(FSStorageManagerC::getInstance()->findJob("SITE9", 1, nullptr));
}

TEST_F(CurrentJob, WithoutANameNoDefaultJobIsMade)
{
    // No language package is loaded here, so the default job has no name.
    fake.sysTexts[913] = "";
    EXPECT_EQ(ensureCurrentJobExists(), 0);
    EXPECT_FALSE(FSStorageManagerC::getInstance()->hasJobs(true));
}

TEST_F(CurrentJob, ValidCurrentJobFallsBackToTheFirstJob)
{
    makeJob("ALPHA");
    fake.sysTexts[913] = "GONE";
    EXPECT_EQ(ensureValidCurrentJob(), 1);
    // The missing name is replaced in text 913 by the first job found. Once ALPHA is deleted too
    // there is nothing to fall back to, so the result is 0 and the text is emptied.
    EXPECT_EQ(sysText(913), "ALPHA");
    FSJobC::deleteJobByName("ALPHA");
    fake.sysTexts[913] = "GONE";
    EXPECT_EQ(ensureValidCurrentJob(), 0);
    EXPECT_EQ(sysText(913), "");
}

TEST_F(CurrentJob, FreeStorageIsTheRestOfTheFillRatio)
{
    const double percent = getFreeStoragePercent();
    EXPECT_GT(percent, 0.0);
    EXPECT_LE(percent, 100.0);
    FSStorageManagerC::getInstance()->setClosed(true);
    // A closed storage reports exactly 0.0, which the open one above must not.
    EXPECT_EQ(getFreeStoragePercent(), 0.0);
    FSStorageManagerC::getInstance()->setClosed(false);
}

using InterfaceOutput = StorageTest;

TEST_F(InterfaceOutput, RecordIsPrintedAndAnsweredWhenAsked)
{
    // Status 75 at 0 means the record is printed without anything being sent or an answer awaited.
    fake.statuses[75] = 0;
    fake.statuses[188] = 0;
    fake.sysTexts[11] = "P1";
    EXPECT_EQ(sendOutputRecord("#MeasRec#", 10, "w"), 0);
    ASSERT_EQ(fake.definedFormats.size(), 1u);
    EXPECT_EQ(fake.definedFormats[0], "#MeasRec#");
    ASSERT_EQ(fake.printed.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests the prefix of the line.
    EXPECT_EQ(fake.printed[0].rfind("*11....+", 0), 0u) << fake.printed[0];
    EXPECT_TRUE(fake.sent.empty());
    EXPECT_EQ(fake.statuses[188], 0);
    EXPECT_EQ(fake.statusWrites[188], 2);

    fake.statuses[75] = 1;
    // The answer is queued beforehand; the call must send "w" and take this line out of the queue.
    fake.serialLines.push_back("ok");
    EXPECT_EQ(sendOutputRecord("#MeasRec#", 10, "w"), 0);
    ASSERT_EQ(fake.sent.size(), 1u);
    EXPECT_EQ(fake.sent[0], "w");
    EXPECT_TRUE(fake.serialLines.empty());
    std::uint8_t mask = 0;
    // After the exchange the event source mask must be fully open again.
    getEventSourceMask(mask);
    EXPECT_EQ(mask, 0xFF);

    // No answer within the time-out.
    EXPECT_EQ(sendOutputRecord("#MeasRec#", 10, "w"), 20);
    // The queue was emptied by the previous call, so this one runs into the time-out: result 20,
    // one box and one beep.
    EXPECT_EQ(boxes.count(6430), 1);
    EXPECT_EQ(fake.alarmBeeps, 1);
}

TEST_F(InterfaceOutput, RecordThatCannotBeBuiltOrPrintedIsAFailure)
{
    fake.statuses[75] = 1;
    // A record that cannot be built gives 10, and "w" stays unsent although status 75 asks for an
    // answer.
    EXPECT_EQ(sendOutputRecord("#X#", 99, "w"), 10);
    EXPECT_TRUE(fake.sent.empty());
    fake.printResult = 7;
    EXPECT_NE(sendOutputRecord("#MeasRec#", 10, "w"), 0);
    EXPECT_TRUE(fake.sent.empty());
    fake.definedFormatResult = 0; // a defined format was printed by the services
    // This succeeds although printResult is still 7, because the defined format has already been
    // handled by then.
    EXPECT_EQ(outputMeasurementRecord(""), 0);
    fake.statuses[75] = 0;
    EXPECT_EQ(outputMeasurementRecord("Q9"), 1);
    EXPECT_EQ(sysText(910), "Q9");
}

TEST_F(InterfaceOutput, ConfirmationIsAskedOnceUntilThePoolIsCleaned)
{
    // A refusal gives 8 and is not remembered, so the next call asks again. The acceptance is
    // remembered and the third call shows nothing, which makes two boxes for three calls.
    boxes.answers = {0};
    EXPECT_EQ(confirmInterfaceOutput(kConfirmOnce), 8);
    boxes.answers = {1};
    EXPECT_EQ(confirmInterfaceOutput(kConfirmOnce), 0);
    EXPECT_EQ(confirmInterfaceOutput(kConfirmOnce), 0);
    EXPECT_EQ(boxes.count(6440), 2);
    boxes.answers = {0};
    // kConfirmAlways asks in spite of the remembered acceptance.
    EXPECT_EQ(confirmInterfaceOutput(kConfirmAlways), 8);
    EXPECT_EQ(boxes.count(6440), 3);
    EXPECT_EQ(checkRs232Output(kConfirmOnce), 0);
    EXPECT_EQ(checkRs232Output(kConfirmAlways), 1);
    EXPECT_EQ(boxes.count(6410), 1);
    // Cleaning the pool forgets what was confirmed: the kConfirmOnce check that gave 0 before now
    // gives 1 and shows its box.
    teskCleanTempPool();
    EXPECT_EQ(checkRs232Output(kConfirmOnce), 1);
    EXPECT_EQ(boxes.count(6410), 2);
}

TEST_F(CurrentJob, FailedJobStoreKeepsDatabasesThatExistedBefore)
{
    makeJob("OLDJOB");
    FSRecordKeyT pointKey;
    saveFixedPoint(pointKey, UIStringC("F1"), UIStringC("OLDJOB"), 1.0, 2.0, 3.0, UIStringC(""));
    ASSERT_TRUE(pointKey.isValid());
    {
        // The inner scope ends the raw connection before the service under test works on the same
        // database.
        jobdbtest::RawDb raw(root.dbFile(FSStorageManagerC::jobFileName("OLDJOB", 1)));
        // The trigger aborts each insert into fs_main, so storing the job fails although the file
        // exists and there is space.
        raw.exec("CREATE TRIGGER refuse BEFORE INSERT ON fs_main BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    }
    fake.sysTexts[913] = "OLDJOB";
    EXPECT_EQ(createCurrentJob("", "", DateTimeC(), false), 0);
    EXPECT_EQ(boxes.count(6040), 1);
    FSStorageManagerC* manager = FSStorageManagerC::getInstance();
    // Cleaning up after the failed store must spare what was there before: the databases of both
    // content types and the point saved in them.
    EXPECT_TRUE(manager->findJob("OLDJOB", 1, nullptr));
    EXPECT_TRUE(manager->findJob("OLDJOB", 2, nullptr));
    FSFixedPointC point;
    EXPECT_TRUE(point.load(pointKey));
}
