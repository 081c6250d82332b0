package com.railguard.game;

import android.content.Context;
import android.content.pm.PackageInfo;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.media.AudioAttributes;
import android.media.AudioFocusRequest;
import android.media.AudioManager;
import android.os.Bundle;
import android.util.Log;

import java.io.BufferedReader;
import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

import org.libsdl.app.SDLActivity;

/**
 * SDL's activity running libmain.so (app/main.cpp as SDL_main). Copies the
 * content out of the APK before the game starts, hands the game its folders
 * as command-line options, and follows the system's audio focus.
 */
public class RailguardActivity extends SDLActivity implements AudioManager.OnAudioFocusChangeListener {
    private static final String TAG = "Railguard";
    // Every file of the content, one path a line; written by app/build.gradle.
    private static final String CONTENT_INDEX = "content.index";
    private static final String INSTALLED_STAMP = ".installed";

    private AudioManager audioManager;
    private AudioFocusRequest focusRequest;

    // The master volume of the sound output: 1 plays, 0 is silent.
    private static native void nativeSetFocusVolume(float volume);

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_mixer", "main"};
    }

    // SDL calls this on its own thread just before SDL_main, so the copy does
    // not hold up the interface thread.
    @Override
    protected String[] getArguments() {
        File files = getFilesDir();
        File content = new File(files, "content");
        try {
            installContent(content);
        } catch (IOException e) {
            // The game then reports the missing content folder itself.
            Log.e(TAG, "cannot copy the content to " + content + ": " + e.getMessage());
        }
        return new String[] {
            "--data-dir", new File(files, "data").getPath(),
            "--assets", content.getPath(),
        };
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        audioManager = (AudioManager) getSystemService(Context.AUDIO_SERVICE);
        AudioAttributes attributes = new AudioAttributes.Builder()
                .setUsage(AudioAttributes.USAGE_GAME)
                .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION)
                .build();
        focusRequest = new AudioFocusRequest.Builder(AudioManager.AUDIOFOCUS_GAIN)
                .setAudioAttributes(attributes)
                .setOnAudioFocusChangeListener(this)
                .build();
    }

    @Override
    protected void onResume() {
        super.onResume();
        if (audioManager == null) return;
        int result = audioManager.requestAudioFocus(focusRequest);
        setFocusVolume(result == AudioManager.AUDIOFOCUS_REQUEST_GRANTED ? 1.0f : 0.0f);
    }

    @Override
    protected void onPause() {
        if (audioManager != null) audioManager.abandonAudioFocusRequest(focusRequest);
        super.onPause();
    }

    @Override
    protected void onDestroy() {
        super.onDestroy();
        // SDL's onDestroy waits for SDL_main to return. A process kept for the
        // next start would run the game again over static state of this run.
        if (isFinishing()) System.exit(0);
    }

    @Override
    public void onAudioFocusChange(int change) {
        switch (change) {
            case AudioManager.AUDIOFOCUS_GAIN:
                setFocusVolume(1.0f);
                break;
            case AudioManager.AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK:
                setFocusVolume(0.25f);
                break;
            case AudioManager.AUDIOFOCUS_LOSS:
            case AudioManager.AUDIOFOCUS_LOSS_TRANSIENT:
                setFocusVolume(0.0f);
                break;
            default:
                break;
        }
    }

    private static void setFocusVolume(float volume) {
        try {
            nativeSetFocusVolume(volume);
        } catch (UnsatisfiedLinkError e) {
            // libmain.so did not load; SDL's activity is showing why.
        }
    }

    // ---- content ---------------------------------------------------------------------

    // Copies the content when this install has not yet: into a fresh folder, renamed
    // over the old one only when complete, so a kill mid-copy leaves no half content.
    private void installContent(File content) throws IOException {
        String stamp = installStamp();
        if (stamp.equals(readText(new File(content, INSTALLED_STAMP)))) return;
        File partial = new File(content.getPath() + ".partial");
        deleteTree(partial);
        AssetManager assets = getAssets();
        for (String path : readIndex(assets)) {
            File target = new File(partial, path);
            File parent = target.getParentFile();
            if (parent != null && !parent.isDirectory() && !parent.mkdirs()) {
                throw new IOException("cannot make the folder " + parent);
            }
            try (InputStream in = assets.open(path); OutputStream out = new FileOutputStream(target)) {
                copy(in, out);
            }
        }
        try (OutputStream out = new FileOutputStream(new File(partial, INSTALLED_STAMP))) {
            out.write(stamp.getBytes(StandardCharsets.UTF_8));
        }
        deleteTree(content);
        if (!partial.renameTo(content)) throw new IOException("cannot rename " + partial + " to " + content);
    }

    // Changes with every install, also of a debug build under the same version.
    private String installStamp() throws IOException {
        try {
            PackageInfo info = getPackageManager().getPackageInfo(getPackageName(), 0);
            return info.getLongVersionCode() + " " + info.lastUpdateTime;
        } catch (PackageManager.NameNotFoundException e) {
            throw new IOException("no package information: " + e.getMessage());
        }
    }

    private static List<String> readIndex(AssetManager assets) throws IOException {
        List<String> paths = new ArrayList<>();
        try (BufferedReader reader = new BufferedReader(
                     new InputStreamReader(assets.open(CONTENT_INDEX), StandardCharsets.UTF_8))) {
            for (String line; (line = reader.readLine()) != null;) {
                if (line.isEmpty()) continue;
                if (line.startsWith("/") || Arrays.asList(line.split("/")).contains("..")) {
                    throw new IOException(CONTENT_INDEX + " names a path outside the content: " + line);
                }
                paths.add(line);
            }
        }
        if (paths.isEmpty()) throw new IOException(CONTENT_INDEX + " lists no files");
        return paths;
    }

    private static String readText(File file) {
        if (!file.isFile()) return "";
        try (InputStream in = new FileInputStream(file)) {
            ByteArrayOutputStream bytes = new ByteArrayOutputStream();
            copy(in, bytes);
            return new String(bytes.toByteArray(), StandardCharsets.UTF_8);
        } catch (IOException e) {
            return "";
        }
    }

    private static void copy(InputStream in, OutputStream out) throws IOException {
        byte[] buffer = new byte[64 * 1024];
        for (int n; (n = in.read(buffer)) > 0;) out.write(buffer, 0, n);
    }

    private static void deleteTree(File file) throws IOException {
        File[] children = file.listFiles();
        if (children != null) {
            for (File child : children) deleteTree(child);
        }
        if (file.exists() && !file.delete()) throw new IOException("cannot delete " + file);
    }
}
