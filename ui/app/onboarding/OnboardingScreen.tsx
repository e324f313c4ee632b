import { useCallback, useEffect, useState } from 'react';
import type { Member } from '../../core/api/member';
import { session } from '../../core/api/session';
import { Modal } from '../../core/frame/Modal';
import { loadClubs, loadProfile, postAction, sendCodePath, verifyCodePath, type ActionAnswer } from './api';
import {
  activatedMember,
  badgeLetter,
  canConfirm,
  editableFields,
  isConfirmed,
  loadsClubs,
  placeOf,
  SCOPES,
  type Channel,
  type Club,
  type Mode,
  type Profile,
  type Scope,
  type Tab,
} from './rules';
import './onboarding.css';

export interface OnboardingProps {
  member: Member;
  onMember: (member: Member) => void;
  signOut: () => void;
}

const messageOf = (failure: unknown) => (failure instanceof Error && failure.message ? failure.message : '');

/** A member without a club: confirm a contact, then find a club to join or activate one's own. */
export function OnboardingScreen({ member, onMember, signOut }: OnboardingProps) {
  const [tab, setTab] = useState<Tab>('clubs');
  const [mode, setMode] = useState<Mode>('search');
  const [scope, setScope] = useState<Scope>('cidade');
  const [clubs, setClubs] = useState<Club[]>([]);
  const [profile, setProfile] = useState<Profile | null>(null);
  const [joining, setJoining] = useState<Club | null>(null);
  const [invitation, setInvitation] = useState('');
  const [role, setRole] = useState('Desbravador');
  const [activation, setActivation] = useState('');
  const [channel, setChannel] = useState<Channel>('email');
  const [code, setCode] = useState('');
  const [success, setSuccess] = useState('');
  const [error, setError] = useState('');
  const [busy, setBusy] = useState(false);

  const refreshProfile = useCallback(async () => {
    try {
      setProfile(await loadProfile());
    } catch (failure) {
      setError(messageOf(failure));
    }
  }, []);

  useEffect(() => {
    void refreshProfile();
  }, [refreshProfile]);

  useEffect(() => {
    if (!loadsClubs(profile, tab, mode)) return;
    let current = true;
    setBusy(true);
    loadClubs(scope)
      .then((list) => current && setClubs(list))
      .catch((failure: unknown) => current && setError(messageOf(failure)))
      .finally(() => current && setBusy(false));
    return () => {
      current = false;
    };
  }, [profile, tab, mode, scope]);

  const act = async (path: string, body: Record<string, unknown> = {}): Promise<ActionAnswer | null> => {
    setBusy(true);
    setError('');
    try {
      const answer = await postAction(path, body);
      setSuccess(typeof answer?.message === 'string' && answer.message ? answer.message : 'Operação concluída.');
      return answer ?? {};
    } catch (failure) {
      setError(messageOf(failure) || 'Falha na operação');
      return null;
    } finally {
      setBusy(false);
    }
  };

  const confirmAccount = async () => {
    await act(verifyCodePath(channel), { codigo: code });
    await refreshProfile();
  };

  const join = async () => {
    if (!joining) return;
    const club = joining;
    await act('/onboarding/clubs/join', { clube_codigo: club.codigo, codigo_convite: invitation, funcao: role });
    setJoining(null);
  };

  const activate = async () => {
    const answer = await act('/onboarding/clubs/activate', { codigo_ativacao: activation });
    if (!answer || typeof answer.codigo_clube !== 'string') return;
    const next = activatedMember(member, answer.codigo_clube);
    const token = session.token();
    if (token) session.save(token, next);
    onMember(next);
  };

  const confirmed = isConfirmed(profile);

  return (
    <main className="onboarding">
      <header className="panel onboarding-header">
        <div>
          <span className="eyebrow">CONTA QUARVO</span>
          <h1>{confirmed ? 'Encontre seu clube' : 'Confirme seu contato'}</h1>
          <p>{confirmed ? 'Procure um clube próximo ou ative o clube que você dirige.' : 'Uma confirmação por e-mail ou SMS finaliza sua conta.'}</p>
        </div>
        <div className="onboarding-who">
          <strong>{member.nome}</strong>
          <span>Matrícula {member.matricula}</span>
        </div>
      </header>

      <nav className="onboarding-nav" aria-label="Conta">
        <button type="button" className={tab === 'clubs' ? 'active' : undefined} onClick={() => setTab('clubs')}>
          Clubes
        </button>
        <button type="button" className={tab === 'settings' ? 'active' : undefined} onClick={() => setTab('settings')}>
          Configurações
        </button>
        <button type="button" onClick={signOut}>
          Sair
        </button>
      </nav>

      {success && <p className="onboarding-line ok" role="status">{success}</p>}
      {error && <p className="onboarding-line bad" role="alert">{error}</p>}

      {!confirmed ? (
        <section className="panel onboarding-panel">
          <h2>Escolha como deseja confirmar</h2>
          <div className="onboarding-choices">
            {(
              [
                ['email', 'E-mail', profile?.email],
                ['sms', 'SMS', profile?.telefone],
              ] as const
            ).map(([value, label, target]) => (
              <button key={value} type="button" className={`onboarding-choice${channel === value ? ' active' : ''}`} onClick={() => setChannel(value)}>
                <strong>{label}</strong>
                <span>{target ? String(target) : ''}</span>
              </button>
            ))}
          </div>
          <button type="button" className="btn btn-ghost" disabled={busy} onClick={() => void act(sendCodePath(channel))}>
            Enviar código
          </button>
          <input value={code} placeholder="Código recebido" aria-label="Código recebido" inputMode="numeric" onChange={(e) => setCode(e.target.value)} />
          <button type="button" className="btn btn-primary" disabled={!canConfirm(code, busy)} onClick={() => void confirmAccount()}>
            Confirmar minha conta
          </button>
        </section>
      ) : tab === 'clubs' ? (
        <>
          <div className="onboarding-toolbar">
            <div className="onboarding-group" role="group" aria-label="Abrangência">
              {SCOPES.map(([value, label]) => (
                <button key={value} type="button" className={scope === value ? 'active' : undefined} onClick={() => setScope(value)}>
                  {label}
                </button>
              ))}
            </div>
            <div className="onboarding-group" role="group" aria-label="Modo">
              <button type="button" className={mode === 'search' ? 'active' : undefined} onClick={() => setMode('search')}>
                Procurar
              </button>
              <button type="button" className={mode === 'activate' ? 'active' : undefined} onClick={() => setMode('activate')}>
                Ativar clube
              </button>
            </div>
          </div>
          {mode === 'search' ? (
            <section className="onboarding-clubs" aria-label="Clubes">
              {clubs.map((club) => (
                <article key={club.codigo} className="panel onboarding-club" aria-label={club.nome}>
                  <span className="onboarding-badge">{badgeLetter(club.tipo)}</span>
                  <small>{club.tipo}</small>
                  <h3>{club.nome}</h3>
                  <p>{placeOf(club)}</p>
                  <button type="button" className="btn btn-primary" onClick={() => setJoining(club)}>
                    Solicitar entrada
                  </button>
                </article>
              ))}
              {!busy && clubs.length === 0 && <p className="onboarding-empty">Nenhum clube encontrado.</p>}
            </section>
          ) : (
            <section className="panel onboarding-panel">
              <span className="eyebrow">PARA DIRETORES</span>
              <h2>Ative seu clube</h2>
              <p>Use o código exclusivo entregue pelo Administrador Master.</p>
              <input value={activation} placeholder="Código de ativação" aria-label="Código de ativação" onChange={(e) => setActivation(e.target.value)} />
              <button type="button" className="btn btn-primary" disabled={busy} onClick={() => void activate()}>
                Ativar clube
              </button>
            </section>
          )}
        </>
      ) : (
        <section className="panel onboarding-panel">
          <h2>Dados pessoais</h2>
          <p>Se trocar e-mail ou telefone, será necessária uma nova confirmação.</p>
          <div className="form-grid">
            {profile &&
              editableFields(profile).map(([key, label, value]) => (
                <label key={key} className="field">
                  <span>{label}</span>
                  <input value={value} onChange={(e) => setProfile({ ...profile, [key]: e.target.value })} />
                </label>
              ))}
          </div>
          <button type="button" className="btn btn-primary" disabled={busy || !profile} onClick={() => profile && void act('/onboarding/profile', profile)}>
            Salvar alterações
          </button>
        </section>
      )}

      {joining && (
        <Modal title={joining.nome} onClose={() => setJoining(null)} closeOnBackdrop={false}>
          <div className="onboarding-join">
            <label className="field">
              <span>Código de convite</span>
              <input value={invitation} onChange={(e) => setInvitation(e.target.value)} />
            </label>
            <label className="field">
              <span>Função no clube</span>
              <input value={role} onChange={(e) => setRole(e.target.value)} />
            </label>
            <button type="button" className="btn btn-primary" disabled={busy} onClick={() => void join()}>
              Enviar solicitação
            </button>
          </div>
        </Modal>
      )}
    </main>
  );
}
